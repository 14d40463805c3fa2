/*
 * Describes the cube tower to the game catalogue in one record: its number, the function that
 * builds it, its text keys and icon, and the skills it trains, with their explanation in each
 * language held as XML.
 */
#include "game/games/g07_cube_tower/CubeTowerInfo.h"

#include "game/games/g07_cube_tower/CubeTowerTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why7">
    <EN>Turning a tower in your mind and checking each cube is spatial reasoning.</EN>
    <ES>Girar una torre mentalmente y comprobar cada cubo es razonamiento espacial.</ES>
    <CAT>Girar una torre mentalment i comprovar cada cub és raonament espacial.</CAT>
    <FR>Faire tourner une tour dans votre tête et vérifier chaque cube, c'est du raisonnement spatial.</FR>
    <IT>Ruotare una torre nella mente e controllare ogni cubo è ragionamento spaziale.</IT>
    <PT>Girar uma torre na mente e conferir cada cubo é raciocínio espacial.</PT>
    <RU>Мысленно повернуть башню и сверить каждый кубик — это пространственное мышление.</RU>
    <JA>頭の中で塔を回し、ひとつひとつの立方体を確かめるのは空間的な推論です。</JA>
    <CH>在脑中转动塔并核对每个方块，就是空间推理。</CH>
    <TU>Bir kuleyi zihninde döndürüp her küpü kontrol etmek uzamsal akıl yürütmedir.</TU>
    <IN>मन में मीनार घुमाकर हर घन को जाँचना स्थानिक तर्क है।</IN>
    <IND>Memutar menara di dalam pikiran dan memeriksa setiap kubus adalah penalaran spasial.</IND>
    <AL>Einen Turm im Kopf zu drehen und jeden Würfel zu prüfen, ist räumliches Denken.</AL>
    <EG>تدوير برج في ذهنك والتحقق من كل مكعب هو تفكير مكاني.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The record is built on the first call and shared by later ones, so the reference stays valid
// until the program ends. skillsWhyKey has to match the TextKey name inside kTexts, or the
// explanation would not be found under it. The skill weights, 0.6 and 0.4, add up to 1.
const GameInfo& CubeTowerInfo() {
    static const GameInfo info{
        .index = 7,
        .controller = "CubeTowerGame",
        .build = BuildCubeTowerTemplate,
        .nameKey = "game_name7",
        .helpKey = "txt_game7",
        .texts = kTexts,
        .icon = "cubes",
        .skills = {{Skill::Space, 0.6f}, {Skill::Logic, 0.4f}},
        .skillsWhyKey = "skill_why7",
    };
    return info;
}

}  // namespace game
