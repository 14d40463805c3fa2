/*
 * Supplies the catalogue entry of game 1: its template builder, picture registration, text keys,
 * icon and the skills it trains, with the skill explanation embedded as XML in each language.
 */
#include "game/games/g01_two_shapes/TwoShapesInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g01_two_shapes/TwoShapesTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why1">
    <EN>Picking two pictures out of many turning silhouettes takes sharp eyes and a feel for shapes.</EN>
    <ES>Encontrar dos imágenes entre muchas siluetas que giran pide buena vista y sentido de las formas.</ES>
    <CAT>Trobar dues imatges entre moltes siluetes que giren demana bona vista i sentit de les formes.</CAT>
    <FR>Repérer deux images parmi de nombreuses silhouettes qui tournent demande un œil vif et le sens des formes.</FR>
    <IT>Trovare due immagini tra tante sagome che ruotano richiede occhio attento e senso delle forme.</IT>
    <PT>Achar duas imagens entre muitas silhuetas girando pede olhar atento e noção de formas.</PT>
    <RU>Найти две картинки среди множества вращающихся силуэтов — нужен зоркий глаз и чувство формы.</RU>
    <JA>回転する多くのシルエットから2つの絵を見つけるには、鋭い観察力と形の感覚が必要です。</JA>
    <CH>在许多旋转的剪影中找出两张图片，需要敏锐的眼力和对形状的感觉。</CH>
    <TU>Dönen birçok siluet arasından iki resmi bulmak keskin göz ve şekil duygusu ister.</TU>
    <IN>घूमती हुई कई आकृतियों में से दो चित्र ढूँढने के लिए पैनी नज़र और आकारों की समझ चाहिए।</IN>
    <IND>Menemukan dua gambar di antara banyak siluet yang berputar butuh mata jeli dan rasa bentuk.</IND>
    <AL>Zwei Bilder unter vielen sich drehenden Umrissen zu finden, braucht ein scharfes Auge und Gespür für Formen.</AL>
    <EG>العثور على صورتين بين ظلال كثيرة تدور يحتاج إلى عين يقظة وإحساس بالأشكال.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The entry is built on the first call and lives until the program ends, so callers may keep the
// reference, and every call returns the same object.
const GameInfo& TwoShapesInfo() {
    // Designated initialisers must follow the order in which GameInfo declares its fields, so a
    // new one has to go in at its declared place. The value of skillsWhyKey must equal the TextKey
    // name inside kTexts, or the explanation cannot be found under it. The two skill weights, 0.6
    // and 0.4, add up to 1.
    static const GameInfo info{
        .index = 1,
        .controller = "TwoShapesGame",
        .build = BuildTwoShapesTemplate,
        .nameKey = "game_name1",
        .helpKey = "txt_game1",
        .texts = kTexts,
        .icon = "twoShapes",
        .registerContent = content::PicturePool::Register,
        .skills = {{Skill::Attention, 0.6f}, {Skill::Space, 0.4f}},
        .skillsWhyKey = "skill_why1",
    };
    return info;
}

}  // namespace game
