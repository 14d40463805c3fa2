/*
 * Builds the catalogue record for game 2 and hands out one shared copy of it. The record ties
 * together the template builder, the text keys, the icon, the picture pool's registration and the
 * skill weights. Its texts travel with it as an embedded XML block, one entry per language, so the
 * key naming the skill explanation has to match the TextKey in that block.
 */
#include "game/games/g02_matching/MatchingInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g02_matching/MatchingTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why2">
    <EN>Spotting the one picture two groups share takes focus, and the clock asks for speed.</EN>
    <ES>Ver la única imagen que comparten dos grupos exige concentración, y el reloj pide rapidez.</ES>
    <CAT>Veure l'única imatge que comparteixen dos grups demana concentració, i el rellotge demana rapidesa.</CAT>
    <FR>Repérer la seule image commune à deux groupes demande de la concentration, et le chrono de la rapidité.</FR>
    <IT>Individuare l'unica immagine comune a due gruppi richiede concentrazione, e il tempo chiede rapidità.</IT>
    <PT>Achar a única imagem que dois grupos têm em comum exige foco, e o relógio pede rapidez.</PT>
    <RU>Найти единственную общую картинку двух групп — это внимание, а часы требуют скорости.</RU>
    <JA>2つのグループに共通する1枚を見つけるには集中力が必要で、時計がスピードを求めます。</JA>
    <CH>找出两组共有的那张图片需要专注，而计时要求速度。</CH>
    <TU>İki grubun ortak tek resmini bulmak dikkat ister, saat de hız ister.</TU>
    <IN>दो समूहों में साझा एक चित्र पहचानने के लिए ध्यान चाहिए, और घड़ी गति माँगती है।</IN>
    <IND>Menemukan satu gambar yang dimiliki dua kelompok butuh fokus, dan waktu menuntut kecepatan.</IND>
    <AL>Das eine Bild zu finden, das zwei Gruppen teilen, verlangt Konzentration, und die Uhr verlangt Tempo.</AL>
    <EG>إيجاد الصورة الوحيدة المشتركة بين مجموعتين يتطلب تركيزًا، والوقت يتطلب سرعة.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference.
const GameInfo& MatchingInfo() {
    // A function-local static is initialised once, even if several threads arrive together, and
    // does not depend on the start-up order of other files. The two skill weights, 0.7 and 0.3,
    // add up to 1.
    static const GameInfo info{
        .index = 2,
        .controller = "MatchingGame",
        .build = BuildMatchingTemplate,
        .nameKey = "game_name2",
        .helpKey = "txt_game2",
        .texts = kTexts,
        .icon = "match",
        .registerContent = content::PicturePool::Register,
        .skills = {{Skill::Attention, 0.7f}, {Skill::Speed, 0.3f}},
        .skillsWhyKey = "skill_why2",
    };
    return info;
}

}  // namespace game
