/*
 * Builds the catalogue record of game 8 once and hands out a reference to that same record on each
 * call. The record ties a controller name to the function that builds the game's template, the
 * function that registers its pictures and the keys of its texts. The texts travel in it as one
 * XML literal, so skillsWhyKey has to match the TextKey name in that literal exactly.
 */
#include "game/games/g08_picture_slice/PictureSliceInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g08_picture_slice/PictureSliceTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why8">
    <EN>Matching a slice to its whole picture trains your eye for shapes and details.</EN>
    <ES>Relacionar un trozo con su imagen completa entrena la vista para formas y detalles.</ES>
    <CAT>Relacionar un tros amb la seva imatge completa entrena la vista per a formes i detalls.</CAT>
    <FR>Relier une tranche à son image entière entraîne votre œil aux formes et aux détails.</FR>
    <IT>Abbinare una fetta alla sua immagine intera allena l'occhio a forme e dettagli.</IT>
    <PT>Ligar uma fatia à imagem inteira treina o olhar para formas e detalhes.</PT>
    <RU>Сопоставить фрагмент с целой картинкой — тренировка глаза на формы и детали.</RU>
    <JA>切れ端を元の絵と結びつけることで、形と細部を見る目が鍛えられます。</JA>
    <CH>把切片和完整图片对应起来，能锻炼你对形状和细节的眼力。</CH>
    <TU>Bir dilimi bütün resmiyle eşleştirmek gözünü şekillere ve ayrıntılara alıştırır.</TU>
    <IN>टुकड़े को पूरे चित्र से मिलाना आकारों और बारीकियों के लिए नज़र का अभ्यास है।</IN>
    <IND>Mencocokkan potongan dengan gambar utuhnya melatih mata untuk bentuk dan detail.</IND>
    <AL>Einen Ausschnitt seinem ganzen Bild zuzuordnen, schult dein Auge für Formen und Details.</AL>
    <EG>مطابقة شريحة مع صورتها الكاملة تدرّب عينك على الأشكال والتفاصيل.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

const GameInfo& PictureSliceInfo() {
    // The local static is filled on the first call and lives until the program ends, so callers
    // may keep the reference. The fields must stay in the order GameInfo declares them, and the
    // two skill shares add up to 1.
    static const GameInfo info{
        .index = 8,
        .controller = "PictureSliceGame",
        .build = BuildPictureSliceTemplate,
        .nameKey = "game_name8",
        .helpKey = "txt_game8",
        .texts = kTexts,
        .icon = "slice",
        .registerContent = content::PicturePool::Register,
        .skills = {{Skill::Space, 0.5f}, {Skill::Attention, 0.5f}},
        .skillsWhyKey = "skill_why8",
    };
    return info;
}

}  // namespace game
