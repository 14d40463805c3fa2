/*
 * Describes game 12 to the rest of the program. One constant record ties its index to its
 * controller's name, the function that builds its screen, its text keys, its icon and the skill it
 * trains. The embedded XML gives the explanation of that skill in fourteen languages under the key
 * skill_why12. The record names the same key, so the two must be changed together.
 */
#include "game/games/g12_memory_grid/MemoryGridInfo.h"

#include "game/games/g12_memory_grid/MemoryGridTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why12">
    <EN>Holding the highlighted cards in mind until you tap them is working memory.</EN>
    <ES>Retener las cartas marcadas hasta tocarlas es memoria de trabajo.</ES>
    <CAT>Retenir les cartes marcades fins a tocar-les és memòria de treball.</CAT>
    <FR>Garder en tête les cartes marquées jusqu'à les toucher, c'est la mémoire de travail.</FR>
    <IT>Tenere a mente le carte evidenziate finché non le tocchi è memoria di lavoro.</IT>
    <PT>Guardar na mente as cartas destacadas até tocá-las é memória de trabalho.</PT>
    <RU>Удержать в голове отмеченные карточки, пока не нажмёте их, — это рабочая память.</RU>
    <JA>光ったカードをタップするまで覚えておくのは、ワーキングメモリーです。</JA>
    <CH>在点按之前记住被标出的卡片，这就是工作记忆。</CH>
    <TU>İşaretli kartları dokunana kadar aklında tutmak çalışma belleğidir.</TU>
    <IN>चिह्नित पत्तों को छूने तक याद रखना कार्यकारी स्मृति है।</IN>
    <IND>Mengingat kartu yang ditandai sampai Anda mengetuknya adalah memori kerja.</IND>
    <AL>Die markierten Karten im Kopf zu behalten, bis du sie antippst, ist Arbeitsgedächtnis.</AL>
    <EG>الاحتفاظ بالبطاقات المميّزة في ذهنك حتى تلمسها هو الذاكرة العاملة.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

const GameInfo& MemoryGridInfo() {
    // Built on the first call and shared by every later one, so the returned reference stays good
    // until the program shuts down.
    static const GameInfo info{
        .index = 12,
        .controller = "MemoryGridGame",
        .build = BuildMemoryGridTemplate,
        .nameKey = "game_name12",
        .helpKey = "txt_game12",
        .texts = kTexts,
        .icon = "memory",
        .skills = {{Skill::Memory, 1.0f}},
        .skillsWhyKey = "skill_why12",
    };
    return info;
}

}  // namespace game
