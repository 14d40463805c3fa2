/*
 * Supplies the catalogue entry for game 9, tying its controller name, template builder, picture
 * registration, text keys and skill weights into one record. The text block holds just the reason
 * shown for its skills, under the key the record names. Nothing is built or registered here: the
 * record only carries function pointers for its reader to call.
 */
#include "game/games/g09_water_colours/WaterColoursInfo.h"

#include "game/games/g09_water_colours/WaterColoursTemplate.h"
#include "game/games/g09_water_colours/TubePictures.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why9">
    <EN>Working out which three tubes add up to the sample is reasoning with colours.</EN>
    <ES>Deducir qué tres tubos forman la muestra es razonar con colores.</ES>
    <CAT>Deduir quins tres tubs formen la mostra és raonar amb colors.</CAT>
    <FR>Trouver quels trois tubes composent le modèle, c'est raisonner avec les couleurs.</FR>
    <IT>Capire quali tre provette formano il campione è ragionare con i colori.</IT>
    <PT>Descobrir quais três tubos formam a amostra é raciocinar com cores.</PT>
    <RU>Понять, какие три пробирки складываются в образец, — это логика с цветами.</RU>
    <JA>どの3本の試験管で見本になるかを考えるのは、色を使った推論です。</JA>
    <CH>推算哪三支试管能拼成样本，是用颜色来推理。</CH>
    <TU>Hangi üç tüpün örneği oluşturduğunu bulmak renklerle akıl yürütmektir.</TU>
    <IN>कौन-सी तीन नलियाँ मिलकर नमूना बनाती हैं, यह निकालना रंगों के साथ तर्क है।</IN>
    <IND>Mencari tiga tabung mana yang membentuk contoh adalah bernalar dengan warna.</IND>
    <AL>Herauszufinden, welche drei Röhrchen zusammen die Probe ergeben, ist logisches Denken mit Farben.</AL>
    <EG>معرفة أي ثلاثة أنابيب تكوّن العيّنة هو تفكير منطقي بالألوان.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// Hands out a reference to one function-local static, so callers share the same record and need
// not free or copy it.
const GameInfo& WaterColoursInfo() {
    // Built on the first call, which avoids depending on the initialisation order of globals in
    // other sources. The skillsWhyKey string must stay equal to the TextKey name in kTexts, and
    // the two skill weights add up to 1.
    static const GameInfo info{
        .index = 9,
        .controller = "WaterColoursGame",
        .build = BuildWaterColoursTemplate,
        .nameKey = "game_name9",
        .helpKey = "txt_game9",
        .texts = kTexts,
        .icon = "tubes",
        .registerContent = RegisterTubePictures,
        .skills = {{Skill::Logic, 0.6f}, {Skill::Attention, 0.4f}},
        .skillsWhyKey = "skill_why9",
    };
    return info;
}

}  // namespace game
