/*
 * Puts together the catalogue record of a game that compares two numbers. The template builder and
 * the icon drawer go in as functions to be called later, while the index is the caller's choice.
 * The name, help and why keys in the record are looked up by spelling, so they must match the
 * TextKey names in the XML that travels in the same record.
 */
#include "game/games/test_bigger_number/BiggerNumberInfo.h"

#include "content/icons/IconCanvas.h"
#include "game/games/test_bigger_number/BiggerNumberTemplate.h"

namespace game {
namespace {

// A small dot and a big one.
void DrawIcon(content::IconCanvas& c) {
    // The centres are about 9.49 apart and the radii add up to 9.5, so the two dots just touch; a
    // larger radius would make them overlap.
    c.Circle({6.5f, 15.0f}, 3.0f);
    c.Circle({15.5f, 12.0f}, 6.5f);
}

// Each of the three keys carries the same fourteen language tags, so a new language needs a line
// in every key. The tags are not ISO codes: AL holds the German text, IN Hindi, IND Indonesian and
// EG Arabic.
constexpr const char* kTexts = R"(<Texts>
  <TextKey name="bigger_number_name">
    <EN>Bigger number</EN>
    <ES>Número mayor</ES>
    <CAT>Nombre més gran</CAT>
    <FR>Le plus grand</FR>
    <IT>Numero maggiore</IT>
    <PT>Número maior</PT>
    <RU>Большее число</RU>
    <JA>大きい数</JA>
    <CH>更大的数</CH>
    <TU>Büyük sayı</TU>
    <IN>बड़ी संख्या</IN>
    <IND>Angka lebih besar</IND>
    <AL>Größere Zahl</AL>
    <EG>الرقم الأكبر</EG>
  </TextKey>
  <TextKey name="bigger_number_help">
    <EN>Tap the bigger of the two numbers.</EN>
    <ES>Toca el mayor de los dos números.</ES>
    <CAT>Toca el més gran dels dos nombres.</CAT>
    <FR>Touchez le plus grand des deux nombres.</FR>
    <IT>Tocca il maggiore dei due numeri.</IT>
    <PT>Toque no maior dos dois números.</PT>
    <RU>Нажмите на большее из двух чисел.</RU>
    <JA>2つの数のうち大きいほうをタップしよう。</JA>
    <CH>点击两个数中较大的那个。</CH>
    <TU>İki sayıdan büyük olana dokun.</TU>
    <IN>दो संख्याओं में से बड़ी वाली पर टैप करें।</IN>
    <IND>Ketuk angka yang lebih besar dari keduanya.</IND>
    <AL>Tippe auf die größere der beiden Zahlen.</AL>
    <EG>اضغط على الأكبر من الرقمين.</EG>
  </TextKey>
  <TextKey name="bigger_number_why">
    <EN>Comparing two numbers at a glance trains your sense for numbers.</EN>
    <ES>Comparar dos números de un vistazo entrena el sentido de los números.</ES>
    <CAT>Comparar dos nombres d'un cop d'ull entrena el sentit dels nombres.</CAT>
    <FR>Comparer deux nombres d'un coup d'œil entraîne votre sens des nombres.</FR>
    <IT>Confrontare due numeri a colpo d'occhio allena il senso dei numeri.</IT>
    <PT>Comparar dois números num relance treina a noção de números.</PT>
    <RU>Сравнение двух чисел с одного взгляда тренирует чувство чисел.</RU>
    <JA>2つの数をひと目で比べることで、数の感覚が鍛えられます。</JA>
    <CH>一眼比较两个数，能锻炼数感。</CH>
    <TU>İki sayıyı bir bakışta karşılaştırmak sayı duygunu çalıştırır.</TU>
    <IN>एक नज़र में दो संख्याओं की तुलना संख्याओं की समझ का अभ्यास है।</IN>
    <IND>Membandingkan dua angka sekilas melatih kepekaan terhadap angka.</IND>
    <AL>Zwei Zahlen auf einen Blick zu vergleichen, schult dein Zahlengefühl.</AL>
    <EG>مقارنة رقمين بنظرة واحدة تدرّب إحساسك بالأرقام.</EG>
  </TextKey>
</Texts>)";

}  // namespace

GameInfo BiggerNumberInfo(int index) {
    // Designated initialisers must keep the order in which GameInfo declares its fields, so a new
    // one goes in at its declared place.
    return GameInfo{
        .index = index,
        .controller = "BiggerNumberGame",
        .build = BuildBiggerNumberTemplate,
        .nameKey = "bigger_number_name",
        .helpKey = "bigger_number_help",
        .texts = kTexts,
        .icon = "biggerNumber",
        .drawIcon = DrawIcon,
        .skills = {{Skill::Numbers, 1.0f}},
        .skillsWhyKey = "bigger_number_why",
    };
}

}  // namespace game
