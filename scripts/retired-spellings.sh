#!/usr/bin/env bash
# One spelling per fact: fails with one line per use of a retired spelling in src/, naming the rule.
#   theme-colour-name  a theme colour by its name as text: Theme::colour("slot"); use Theme::colour(Theme::slot)
#   page-theme-macro   QUILLORA_PAGE_THEME(slot); use Theme::colour(Theme::slot)
#   theme-slot-read    ColorConfig::shared() read outside Theme; use Theme::colour / Theme::colourIfSet
#   hex-colour-text    AppUtils::callColorFromHexRGB outside its forwarder; a literal colour is
#                      Color::fromHex(0xRRGGBB), a colour text of the service HexColor::parse
#   literal-colour     Color::rgb(r, g, b) in app code; a literal colour is Color::fromHex(0xRRGGBB)
#   model-text         modelText(value); use value.serverText() (or shownText())
#   account-text       AccountViews::serverText / a bare serverText(value); use value.serverText()
#   guest-check        the guest flag's field name "bool" written out; use RecordStore::isGuest to read
#                      it, RecordStore::kGuestFlag to send it
#   two-part-text      AppUtils::setAttrFirstString outside its forwarder; use AttributedTexts::twoParts
#   four-part-text     AppUtils::setAttrAnswerString outside its forwarder; use AttributedTexts::fourParts
#   line-spaced-text   AppUtils::setAttrWithString outside its forwarder; use AttributedTexts::lineSpaced
#   value-text         value["key"].text() in app code; use shownText() or serverText(), or say why
#                      the platform's "(null)" is shown through a named helper
#   whole-number       std::to_string(v.intValue()) or AppUtils::intToString outside its forwarder; use
#                      wholeNumber (an id as a lookup key: idKey)
#   keyed-lookup       AppUtils::getNewDictionaryByArray outside its forwarder; use KeyedLookup::byText / byId
#   grey-colour        Color::gray(x) or Color{r, g, b, a} in app code; a literal colour is Color::fromHex
#   colour-image       AppUtils::callImageWithColor outside its forwarder; use Image::withColor
#   shared-self        std::static_pointer_cast<X>(shared_from_this()) or std::dynamic_pointer_cast<X>(...); use
#                      self<X>() of the view or screen
set -euo pipefail
cd "$(dirname "$0")/.."

# rule|Perl regex over a whole file (\s takes line breaks too, so a spelling wrapped over lines is found)|
# files where the spelling is defined (its forwarder)
RULES=(
  'theme-colour-name|Theme::colour\s*\(\s*"|'
  'page-theme-macro|\bQUILLORA_PAGE_THEME\s*\(|'
  'theme-slot-read|ColorConfig::shared\s*\(\s*\)(?!\s*\.\s*setColorModel\s*\()|src/core/Theme.cpp src/core/ColorConfig.cpp'
  'hex-colour-text|\bcallColorFromHexRGB\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'literal-colour|\bColor::rgb\s*\(|'
  'model-text|\bmodelText\s*\(|'
  'account-text|AccountViews::serverText|(?<![.>\w])serverText\s*\(|src/account/AccountViews.h src/platform/foundation/Value.h'
  'guest-check|"bool"|src/core/RecordStore.h'
  'two-part-text|\bsetAttrFirstString\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'four-part-text|\bsetAttrAnswerString\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'line-spaced-text|\bsetAttrWithString\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'value-text|\]\s*\.\s*text\s*\(\s*\)|'
  'whole-number|std::to_string\s*\([^;{}]*\bintValue\s*\(\s*\)|\bintToString\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'keyed-lookup|\bgetNewDictionaryByArray\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'grey-colour|\bColor::gray\s*\(|\bColor\s*\{\s*[0-9.]|'
  'colour-image|\bcallImageWithColor\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'shared-self|\b(?:static|dynamic)_pointer_cast\s*<[^<>;]+>\s*\(\s*(?:this\s*->\s*)?shared_from_this\s*\(\s*\)\s*\)|src/platform/ui/View.h src/platform/ui/ViewController.h'
)

# matches PATTERN FILE...: one "FILE:LINE:TEXT" per line a match of PATTERN begins on, TEXT the lines the
# match spans, joined with one space where they break.
matches() {
  PATTERN=$1 perl -0777 -ne '
    my $last = 0;
    while (/$ENV{PATTERN}/g) {
      my ($start, $end) = ($-[0], $+[0]);
      my $line = 1 + (substr($_, 0, $start) =~ tr/\n//);
      next if $line == $last;
      $last = $line;
      my $from = rindex($_, "\n", $start - 1) + 1;
      my $to = index($_, "\n", $end);
      $to = length if $to < 0;
      (my $text = substr($_, $from, $to - $from)) =~ s/[ \t]*\n[ \t]*/ /g;
      print "$ARGV:$line:$text\n";
    }' "${@:2}"
}

mapfile -t sources < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort)
status=0
for rule in "${RULES[@]}"; do
  name=${rule%%|*}
  rest=${rule#*|}
  pattern=${rest%|*}
  homes=${rest##*|}
  while IFS= read -r hit; do
    file=${hit%%:*}
    # The platform's own colours and its own conversions of values.
    [[ $name =~ ^(literal-colour|grey-colour|value-text|whole-number)$ && $file == src/platform/* ]] && continue
    case " $homes " in *" $file "*) continue ;; esac
    echo "retired-spellings: $name: $hit" >&2
    status=1
  done < <([ ${#sources[@]} -eq 0 ] || matches "$pattern" "${sources[@]}")
done
exit $status
