/*
 * Describes the hidden-object search to the game catalogue: one GameInfo ties its index and
 * controller name to the template builder, the text keys and the skills it trains. kTexts carries
 * the sentence for skill_why6 in each of its languages, and skillsWhyKey must name that same key
 * for the sentence to be found.
 */
#include "game/games/g06_hidden_objects/HiddenObjectsInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g06_hidden_objects/HiddenObjectsTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why6">
    <EN>Searching a busy scene for every copy trains attention, and the clock keeps you quick.</EN>
    <ES>Buscar cada copia en una escena llena entrena la atención, y el reloj te mantiene rápido.</ES>
    <CAT>Buscar cada còpia en una escena plena entrena l'atenció, i el rellotge et manté ràpid.</CAT>
    <FR>Chercher chaque exemplaire dans une scène chargée entraîne l'attention, et le chrono vous garde rapide.</FR>
    <IT>Cercare ogni copia in una scena affollata allena l'attenzione, e il tempo ti tiene rapido.</IT>
    <PT>Procurar cada cópia numa cena cheia treina a atenção, e o relógio mantém você rápido.</PT>
    <RU>Поиск всех копий на пёстрой картинке тренирует внимание, а часы не дают медлить.</RU>
    <JA>にぎやかな場面ですべての同じ物を探すと注意力が鍛えられ、時計が素早さを保たせます。</JA>
    <CH>在热闹的场景中找出每一个相同物品能锻炼注意力，计时让你保持迅速。</CH>
    <TU>Kalabalık bir sahnede her kopyayı aramak dikkati çalıştırır, saat de seni hızlı tutar.</TU>
    <IN>भरे हुए दृश्य में हर प्रति ढूँढना ध्यान का अभ्यास है, और घड़ी आपको तेज़ रखती है।</IN>
    <IND>Mencari setiap salinan di adegan yang ramai melatih perhatian, dan waktu membuat Anda tetap cepat.</IND>
    <AL>In einer vollen Szene jedes Exemplar zu suchen, schult die Aufmerksamkeit, und die Uhr hält dich flott.</AL>
    <EG>البحث عن كل نسخة في مشهد مزدحم يدرّب الانتباه، والوقت يبقيك سريعًا.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The entry is a local static, built on the first call and shared by later ones, so the returned
// reference stays valid while the program runs. Building it does not register the pictures:
// registerContent only stores a function, and the pool is filled when that function is called. The
// skill weights, 0.7 and 0.3, add up to 1, so a change to one calls for a change to the other if
// that sum is to hold.
const GameInfo& HiddenObjectsInfo() {
    // A miss (a tap between the objects) costs time but is no wrong answer that ends a
    // survival run: only the time-out does (the controller's rules say so).
    static const GameInfo info{
        .index = 6,
        .controller = "HiddenObjectsGame",
        .build = BuildHiddenObjectsTemplate,
        .nameKey = "game_name6",
        .helpKey = "txt_game6",
        .texts = kTexts,
        .icon = "search",
        .registerContent = [] { content::PicturePool::Register(); },
        .skills = {{Skill::Attention, 0.7f}, {Skill::Speed, 0.3f}},
        .skillsWhyKey = "skill_why6",
    };
    return info;
}

}  // namespace game
