/*
 * Describes the mental arithmetic game to the catalogue: index, template builder, text keys, icon
 * and skill weights. The builder is stored as a function, so asking for the entry creates no
 * widgets.
 */
#include "game/games/g05_mental_arithmetic/MentalArithmeticInfo.h"

#include "game/games/g05_mental_arithmetic/MentalArithmeticTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why5">
    <EN>Sums in your head against the clock: numbers and speed.</EN>
    <ES>Cuentas de cabeza contra el reloj: números y rapidez.</ES>
    <CAT>Comptes de memòria contra el rellotge: números i rapidesa.</CAT>
    <FR>Du calcul mental contre la montre : les nombres et la rapidité.</FR>
    <IT>Calcoli a mente contro il tempo: numeri e rapidità.</IT>
    <PT>Contas de cabeça contra o relógio: números e rapidez.</PT>
    <RU>Счёт в уме наперегонки со временем: числа и скорость.</RU>
    <JA>時間内に暗算：数字とスピードです。</JA>
    <CH>与时间赛跑的心算：数字和速度。</CH>
    <TU>Saate karşı akıldan işlem: sayılar ve hız.</TU>
    <IN>घड़ी के साथ मन में हिसाब: संख्याएँ और गति।</IN>
    <IND>Berhitung di kepala melawan waktu: angka dan kecepatan.</IND>
    <AL>Kopfrechnen gegen die Uhr: Zahlen und Tempo.</AL>
    <EG>حساب ذهني في سباق مع الوقت: أرقام وسرعة.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// Built on the first call and then shared: each caller gets a reference to the same entry, which
// lives until the program ends.
const GameInfo& MentalArithmeticInfo() {
    // Fields must stay in GameInfo's declaration order. The weights, 0.7 and 0.3, add up to 1.
    // skillsWhyKey has to match the key name inside kTexts.
    static const GameInfo info{
        .index = 5,
        .controller = "MentalArithmeticGame",
        .build = BuildMentalArithmeticTemplate,
        .nameKey = "game_name5",
        .helpKey = "txt_game5",
        .texts = kTexts,
        .icon = "arithmetic",
        .skills = {{Skill::Numbers, 0.7f}, {Skill::Speed, 0.3f}},
        .skillsWhyKey = "skill_why5",
    };
    return info;
}

}  // namespace game
