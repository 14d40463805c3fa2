/*
 * Builds the catalogue record for game 3 and hands out one shared copy of it. The record joins the
 * template builder with the text keys, the icon and the skill weights, and carries its own XML
 * block with the skill explanation in each language. The name in skillsWhyKey must stay equal to
 * the TextKey in that block.
 */
#include "game/games/g03_most_frequent_number/MostFrequentNumberInfo.h"

#include "game/games/g03_most_frequent_number/MostFrequentNumberTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why3">
    <EN>Counting digits on a crowded panel trains your eye and your sense for numbers.</EN>
    <ES>Contar cifras en un panel lleno entrena la vista y el sentido de los números.</ES>
    <CAT>Comptar xifres en un tauler ple entrena la vista i el sentit dels números.</CAT>
    <FR>Compter les chiffres d'un panneau chargé entraîne votre œil et votre sens des nombres.</FR>
    <IT>Contare le cifre su un pannello affollato allena l'occhio e il senso dei numeri.</IT>
    <PT>Contar dígitos num painel cheio treina o olhar e a noção de números.</PT>
    <RU>Подсчёт цифр на плотной панели тренирует глаз и чувство чисел.</RU>
    <JA>ぎっしり並んだ数字を数えることで、目と数の感覚が鍛えられます。</JA>
    <CH>在密密麻麻的面板上数数字，能锻炼眼力和数感。</CH>
    <TU>Kalabalık bir panodaki rakamları saymak gözünü ve sayı duygunu çalıştırır.</TU>
    <IN>भरे हुए पैनल पर अंक गिनने से नज़र और संख्याओं की समझ दोनों का अभ्यास होता है।</IN>
    <IND>Menghitung angka di panel yang padat melatih mata dan kepekaan terhadap angka.</IND>
    <AL>Ziffern auf einer vollen Tafel zu zählen, schult dein Auge und dein Zahlengefühl.</AL>
    <EG>عدّ الأرقام على لوحة مزدحمة يدرّب عينك وإحساسك بالأرقام.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// Every call returns the same object, built at the first one, so the reference stays valid for the
// rest of the program.
const GameInfo& MostFrequentNumberInfo() {
    // Designated initialisers must follow the order in which GameInfo declares its fields; fields
    // not named, such as registerContent, keep their defaults. The weights split evenly, 0.5 each.
    static const GameInfo info{
        .index = 3,
        .controller = "MostFrequentNumberGame",
        .build = BuildMostFrequentNumberTemplate,
        .nameKey = "game_name3",
        .helpKey = "txt_game3",
        .texts = kTexts,
        .icon = "frequent",
        .skills = {{Skill::Numbers, 0.5f}, {Skill::Attention, 0.5f}},
        .skillsWhyKey = "skill_why3",
    };
    return info;
}

}  // namespace game
