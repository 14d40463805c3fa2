/*
 * Describes the picture-sequence game to the rest of the program as one constant record. The
 * record ties together the function that builds the game's objects, the one that registers its
 * pictures, the keys of its texts and the skills it trains. The XML text block travels with it and
 * holds the explanation that the record names by key, so that key has to be spelled the same in
 * both places.
 */
#include "game/games/g00_picture_sequences/PictureSequencesInfo.h"

#include "game/games/g00_picture_sequences/PuzzlePictures.h"
#include "game/games/g00_picture_sequences/PictureSequencesTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why0">
    <EN>Finding the rule that links the pictures is reasoning; many rules turn or move shapes.</EN>
    <ES>Descubrir la regla que une las imágenes es razonar; muchas reglas giran o mueven figuras.</ES>
    <CAT>Descobrir la regla que uneix les imatges és raonar; moltes regles giren o mouen figures.</CAT>
    <FR>Trouver la règle qui relie les images, c'est raisonner ; beaucoup de règles tournent ou déplacent des formes.</FR>
    <IT>Trovare la regola che collega le immagini è ragionamento; molte regole ruotano o spostano le forme.</IT>
    <PT>Descobrir a regra que liga as imagens é raciocínio; muitas regras giram ou movem formas.</PT>
    <RU>Найти правило, связывающее картинки, — это логика; многие правила поворачивают или сдвигают фигуры.</RU>
    <JA>絵をつなぐ規則を見つけるのは論理的思考です。多くの規則は形を回したり動かしたりします。</JA>
    <CH>找出连接图片的规律就是推理；很多规律会旋转或移动图形。</CH>
    <TU>Resimleri birbirine bağlayan kuralı bulmak akıl yürütmedir; pek çok kural şekilleri döndürür ya da kaydırır.</TU>
    <IN>चित्रों को जोड़ने वाला नियम खोजना तर्क है; कई नियम आकृतियों को घुमाते या खिसकाते हैं।</IN>
    <IND>Menemukan aturan yang menghubungkan gambar adalah penalaran; banyak aturan memutar atau menggeser bentuk.</IND>
    <AL>Die Regel zu finden, die die Bilder verbindet, ist logisches Denken; viele Regeln drehen oder verschieben Formen.</AL>
    <EG>إيجاد القاعدة التي تربط الصور هو تفكير منطقي، وكثير من القواعد تدير الأشكال أو تحرّكها.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

const GameInfo& PictureSequencesInfo() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. Designated initialisers must follow the order in which GameInfo declares its members.
    // The two skill weights, 0.7 and 0.3, share out a whole of 1.
    static const GameInfo info{
        .index = 0,
        .controller = "PictureSequencesGame",
        .build = BuildPictureSequencesTemplate,
        .nameKey = "game_name0",
        .helpKey = "txt_game0",
        .texts = kTexts,
        .icon = "sequence",
        .playedAtEasy = false,
        .registerContent = RegisterPuzzlePictures,
        .skills = {{Skill::Logic, 0.7f}, {Skill::Space, 0.3f}},
        .skillsWhyKey = "skill_why0",
    };
    return info;
}

}  // namespace game
