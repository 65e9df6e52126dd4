/*
 * Gives the items of a list source as text lines and takes them back from such lines. No line is
 * kept: reading builds it from the item, and writing parses it into one. Replacing a line rewrites
 * the item in place, while inserting one fills a loose item first and places it afterwards. Both
 * go through Parse, which may raise the source's Y count before it sets any value.
 */
#include "chart/data/list_source_strings.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "chart/data/chart_utils.h"
#include "chart/data/list_source.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/update_bracket.h"

namespace velloran {

namespace {

// The general format with as many digits as the value needs to read back the same. It writes
// a zero without its sign, which the stored text must keep.
void AppendNumber(std::string &AOut, double AValue) {
  if (AValue == 0 && std::signbit(AValue)) {
    AOut += "-0";
    return;
  }
  AOut += Format("%g", {AValue}, DotFormatSettings());
}

// The cast to 32 bits keeps a negative colour from being widened with its sign to 64 bits, a
// magnitude ColorFromText would turn down. The "?" reads back as ChartColorNone because it is no
// number.
void AppendColor(std::string &AOut, TChartColor AColor) {
  if (AColor == ChartColorNone) {
    AOut += '?';
    return;
  }
  AOut += Format("$%.6x", {int64_t{static_cast<uint32_t>(AColor)}});
}

// An integer in decimal or, after "$", in hexadecimal (up to 32 bits, read as two's
// complement); anything else is no colour.
TChartColor ColorFromText(std::string_view AText) {
  bool negative = false;
  // The sign is taken off here because from_chars accepts none for an unsigned value; it may also
  // stand before the "$".
  if (!AText.empty() && (AText[0] == '-' || AText[0] == '+')) {
    negative = AText[0] == '-';
    AText.remove_prefix(1);
  }
  const bool hex = !AText.empty() && AText[0] == '$';
  if (hex) AText.remove_prefix(1);
  if (AText.empty()) return ChartColorNone;
  uint64_t magnitude = 0;
  const char *end = AText.data() + AText.size();
  const auto parsed = std::from_chars(AText.data(), end, magnitude, hex ? 16 : 10);
  if (parsed.ec != std::errc() || parsed.ptr != end) return ChartColorNone;
  if (hex) {
    if (magnitude > UINT32_MAX) return ChartColorNone;
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, which is -1.
    return static_cast<TChartColor>(negative ? 0u - bits : bits);
  }
  // Checked before negating, so that no magnitude can overflow.
  if (magnitude > (negative ? uint64_t{1} << 31 : uint64_t{INT32_MAX})) return ChartColorNone;
  const int64_t value = static_cast<int64_t>(magnitude);
  return static_cast<TChartColor>(negative ? -value : value);
}

} // namespace

std::string TListChartSourceStrings::ItemToText(const TChartDataItem &AItem, uint32_t AYCount) {
  std::string text;
  AppendNumber(text, AItem.X);
  if (AYCount > 0) {
    text += '|';
    AppendNumber(text, AItem.Y);
    for (double y : AItem.YList()) {
      text += '|';
      AppendNumber(text, y);
    }
  }
  text += '|';
  AppendColor(text, AItem.Color());
  text += '|';
  text += AItem.Text();
  return text;
}

void TListChartSourceStrings::Parse(const std::string &AText, TChartDataItem &AItem) {
  const std::vector<std::string> pieces = Split(AText, '|');
  // X, colour and text are the three pieces beside the Y values: with a Y count of 1, a line of 6
  // pieces raises it to 3. A shorter line does not lower it.
  if (FSource->YCount() + size_t{3} < pieces.size())
    FSource->SetYCount(static_cast<uint32_t>(pieces.size() - 3));
  // The source resized its items' lists; an item not yet placed is resized here.
  AItem.ResizeYList(FSource->YCount() > 1 ? FSource->YCount() - 1 : 0);
  size_t next = 0;
  // Each call uses up one piece, so the reads below must keep the order of ItemToText. Past the
  // end it gives an empty view: a line that stops after its numbers gets no colour and an empty
  // text.
  const auto piece = [&]() -> std::string_view {
    return next < pieces.size() ? std::string_view(pieces[next++]) : std::string_view();
  };
  AItem.X = StrToFloatDotOrLocal(piece());
  if (FSource->YCount() > 0) {
    AItem.Y = StrToFloatDotOrLocal(piece());
    for (double &y : AItem.YValues()) y = StrToFloatDotOrLocal(piece());
  }
  AItem.SetColor(ColorFromText(piece()));
  AItem.SetText(piece());
}

std::string TListChartSourceStrings::Get(int32_t AIndex) const {
  return ItemToText(FSource->Item(AIndex), FSource->YCount());
}

void TListChartSourceStrings::Put(int32_t AIndex, const std::string &AValue) {
  FSource->CheckIndex(AIndex);
  InsideUpdate(*FSource, [&] {
    FSource->RewriteItem(AIndex, [&](TChartDataItem &AItem) { Parse(AValue, AItem); });
  });
}

int32_t TListChartSourceStrings::GetCount() const { return FSource->Count(); }

void TListChartSourceStrings::Insert(int32_t AIndex, const std::string &AValue) {
  // An index equal to the count is valid and appends.
  if (AIndex < 0 || AIndex > FSource->Count()) throw EListError(AIndex);
  TChartDataItem item = FSource->NewItem();
  Parse(AValue, item);
  FSource->Place(AIndex, std::move(item));
  FSource->ItemAdded(AIndex);
}

void TListChartSourceStrings::Delete(int32_t AIndex) { FSource->Delete(AIndex); }

void TListChartSourceStrings::Clear() { FSource->Clear(); }

void TListChartSourceStrings::Assign(const TStrings &ASource) {
  // Clear would empty the very lines about to be read.
  if (&ASource == this) return;
  InsideUpdate(*FSource, [&] {
    FSource->Clear();
    const int32_t count = ASource.GetCount();
    for (int32_t i = 0; i < count; ++i) Insert(GetCount(), ASource.Get(i));
    // The lines went in by their given order, so a sorted source is put in order once, here.
    if (FSource->Sorted()) FSource->Sort();
  });
}

void TListChartSourceStrings::SetUpdateState(bool AUpdating) {
  if (AUpdating)
    FSource->BeginUpdate();
  else
    FSource->EndUpdate();
}

} // namespace velloran
