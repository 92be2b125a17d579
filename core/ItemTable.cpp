/*
 * Builds at compile time the table of every unit item the program handles, together with indexes
 * derived from it: item number to table row, the diagnostic text items, and the groups of adjacent
 * boxes that together form one address or port number. Factory functions fill the fields common to
 * each control type, and small modifiers take an entry by value and return it with one field
 * changed, so entries nest as modifier(factory(...)). Two static_asserts fail the build if a kind
 * contradicts its item range or the groups lose their shape. The queries at the end all go through
 * FindItem's constant-time row lookup.
 */
#include "core/ItemTable.h"

#include <algorithm>

namespace tessaro {
namespace {

constexpr ItemInfo Combo(int16_t item, Choices choices, SettingsTab tab, int row, LegendRecipe legend,
                       int replyLimit) {
  // A combo is a readable and writable Char item that always shows its legend and takes no typing.
  // The caller's replyLimit is the last list position a reply may carry.
  return {item, ItemKind::Char, true, true, ItemControl::Combo, choices, 0, 0, tab, row, true, legend,
        replyLimit, CharCoding::Number, BeyondList::Refused, NoSlot,
        WholeValue::None, false, ItemButtons::DebugFrame, ButtonCaptions::Translated, {}};
}

constexpr ItemInfo Box(int16_t item, int highest, SettingsTab tab, int row, bool carriesLegend, LegendRecipe legend) {
  // A box's reply limit equals its highest value, and its three-character typing limit is enough
  // for values up to 255.
  return {item, ItemKind::Char, true, true, ItemControl::CharBox, Choices::None, 3, highest, tab, row,
        carriesLegend, legend, highest, CharCoding::Number, BeyondList::Refused, NoSlot,
        WholeValue::None, false, ItemButtons::DebugFrame, ButtonCaptions::Translated, {}};
}

constexpr ItemInfo Diagnostic(int16_t item, int row, LegendRecipe legend) {
  // Diagnostics are read-only Text items on the TCP/IP tab. Their replyLimit of -1 makes
  // HighestValueOf give nullopt, so ValueFitsItem accepts any value for them.
  return {item, ItemKind::Text, true, false, ItemControl::TextBox, Choices::None, 20, 0, SettingsTab::TcpIp,
        row, true, legend, -1, CharCoding::Number, BeyondList::Refused, NoSlot,
        WholeValue::None, false, ItemButtons::DebugFrame, ButtonCaptions::Translated, {}};
}

// One byte of a value the row's boxes make together; typing replaces the
// byte whole, as the boxes are filled in one after the other.
constexpr ItemInfo ByteOf(WholeValue whole, ItemInfo info) {
  info.wholeValue = whole;
  info.selectsAllOnEntry = true;
  return info;
}

// Like the other modifiers, this works on a copy, which keeps it constexpr and lets it wrap any
// factory call.
constexpr ItemInfo ButtonsOnRow(ItemInfo info) {
  info.buttons = ItemButtons::OnRow;
  return info;
}

constexpr ItemInfo WithoutButtons(ItemInfo info) {
  info.buttons = ItemButtons::None;
  return info;
}

constexpr ItemInfo DesignCaptions(ItemInfo info) {
  info.buttonCaptions = ButtonCaptions::Design;
  return info;
}

constexpr ItemInfo WithLegendToolTip(ItemInfo info, std::string_view text) {
  info.legendToolTip = text;
  return info;
}

constexpr ItemInfo WithToolTip(ItemInfo info, TextSlot slot) {
  info.toolTipSlot = slot;
  return info;
}

constexpr ItemInfo BeyondListFirst(ItemInfo info) {
  info.beyondList = BeyondList::FirstEntry;
  return info;
}

constexpr ItemInfo HexDigitCoded(ItemInfo info) {
  info.coding = CharCoding::HexDigit;
  return info;
}

// For example, Colon(s) gives Text(s) + ":", and IpAddress() gives "IP " + Text(Address) + " [" +
// Text(Static) + "]: ".
constexpr LegendRecipe Colon(TextSlot slot) { return {"", slot, "", NoSlot, ":"}; }
constexpr LegendRecipe ColonBlank(TextSlot slot) { return {"", slot, "", NoSlot, ": "}; }
constexpr LegendRecipe IpAddress() { return {"IP ", slot::Address, " [", slot::Static, "]: "}; }
constexpr LegendRecipe Gateway() { return {"Gateway ", slot::Address, "", NoSlot, ": "}; }
constexpr LegendRecipe PortNumber() { return {"", slot::PortNumber, "", NoSlot, " [H:L] "}; }
constexpr LegendRecipe Fixed(std::string_view text) { return {text, NoSlot, "", NoSlot, ""}; }

constexpr SettingsTab kGeneral = SettingsTab::General;
constexpr SettingsTab kTcpIp = SettingsTab::TcpIp;
constexpr SettingsTab kEspa = SettingsTab::Espa;
constexpr WholeValue kAddress = WholeValue::Address;
constexpr WholeValue kPort = WholeValue::PortNumber;

// This fixed text, not a text slot, is attached only to the legend of item 31, the first static
// address box.
constexpr std::string_view kDhcpHint = "Vul 0.0.0.0 in voor DHCP";

// Entry order is both display order and grouping order. A whole value's boxes must sit next to
// each other, left to right, because StartsGroup only joins neighbours. That is why 36 is listed
// before 35: it is the port's high byte.
constexpr std::array<ItemInfo, 32> kItems = {{
    // General
    ButtonsOnRow(WithToolTip(Combo(0, Choices::DiagnosticInfo, kGeneral, 0, Colon(slot::DiagnosticSerialInfo), 4),
                             slot::DiagnosticFirmwareHint)),
    Combo(22, Choices::ConverterMode, kGeneral, 1, Colon(slot::ConverterMode), 1),
    WithoutButtons(Box(23, 180, kGeneral, 2, true, Colon(slot::EnhancedModeTimeout))),
    // TCP/IP: static address, port (high byte on the left), gateway, subnet, diagnostics
    DesignCaptions(WithLegendToolTip(ByteOf(kAddress, Box(31, 255, kTcpIp, 0, true, IpAddress())), kDhcpHint)),
    DesignCaptions(ByteOf(kAddress, Box(32, 255, kTcpIp, 0, false, IpAddress()))),
    DesignCaptions(ByteOf(kAddress, Box(33, 255, kTcpIp, 0, false, IpAddress()))),
    DesignCaptions(ByteOf(kAddress, Box(34, 255, kTcpIp, 0, false, IpAddress()))),
    DesignCaptions(ByteOf(kPort, Box(36, 255, kTcpIp, 1, true, PortNumber()))),
    DesignCaptions(ByteOf(kPort, Box(35, 255, kTcpIp, 1, true, PortNumber()))),
    DesignCaptions(ByteOf(kAddress, Box(37, 255, kTcpIp, 2, true, Gateway()))),
    DesignCaptions(ByteOf(kAddress, Box(38, 255, kTcpIp, 2, false, Gateway()))),
    DesignCaptions(ByteOf(kAddress, Box(39, 255, kTcpIp, 2, false, Gateway()))),
    DesignCaptions(ByteOf(kAddress, Box(40, 255, kTcpIp, 2, false, Gateway()))),
    DesignCaptions(BeyondListFirst(Combo(41, Choices::SubnetMask, kTcpIp, 3, Fixed("Subnet: "), 24))),
    Diagnostic(150, 4, {"MAC ", slot::Address, "", NoSlot, ""}),
    Diagnostic(151, 5, IpAddress()),
    Diagnostic(152, 6, Gateway()),
    Diagnostic(153, 7, Fixed("Subnet")),
    Diagnostic(154, 8, Fixed("NameServer:")),
    // ESPA 4.4.4
    DesignCaptions(Combo(21, Choices::EspaMode, kEspa, 0, Colon(slot::EspaMode), 3)),
    DesignCaptions(Combo(20, Choices::PollTimeout, kEspa, 1, Colon(slot::EspaPollTimeout), 255)),
    Combo(10, Choices::EspaSpeed, kEspa, 2, Colon(slot::EspaSerialSpeed), 4),
    Combo(11, Choices::EspaBits, kEspa, 3, Colon(slot::EspaNrOfBits), 1),
    Combo(12, Choices::EspaStopBits, kEspa, 4, Colon(slot::EspaNrOfStopbits), 1),
    Combo(13, Choices::EspaParity, kEspa, 5, Colon(slot::EspaParity), 2),
    Combo(14, Choices::EspaHandshake, kEspa, 6, Colon(slot::EspaHandshake), 2),
    Combo(17, Choices::RequestStatus, kEspa, 7, Colon(slot::EspaRequestStatus), 2),
    // The lists end at 10 and 25 and a write sends the last position, so a
    // read decodes up to there: a lower limit would read it back as 0.
    Combo(5, Choices::AddressLength, kEspa, 8, {"", slot::Address, " ", slot::Length, ": "}, 10),
    Combo(7, Choices::MessageLength, kEspa, 9, {"", slot::Message, " ", slot::Length, ": "}, 25),
    Combo(15, Choices::BrandSimulation, kEspa, 10, ColonBlank(slot::EspaBrandSimulation), 4),
    Combo(19, Choices::InfoBeforeAlpha, kEspa, 11, ColonBlank(slot::EspaInfoBeforeAlpha), 15),
    HexDigitCoded(Combo(18, Choices::FixedInfo, kEspa, 12, ColonBlank(slot::EspaFixedInfo), 16)),
}};

// Checks each entry's kind against its number's range. Item 150 lies above LastIntItem (149) and
// so must be Text; item 41 lies at most at LastCharItem (99) and so must be Char.
constexpr bool KindsFollowTheItemRanges() {
  return std::all_of(kItems.begin(), kItems.end(), [](const ItemInfo& info) {
    const ItemKind byRange = info.item <= LastCharItem ? ItemKind::Char
                               : info.item <= LastIntItem ? ItemKind::Int
                                                          : ItemKind::Text;
    return info.item >= 0 && info.item <= LastUnitItem && info.kind == byRange;
  });
}
static_assert(KindsFollowTheItemRanges(), "an item's kind is how the unit encodes it: its number range");

// Maps an item number to its table row, with -1 for items that have none. An int8_t is enough for
// the 32 rows. If an item number were listed twice, the later row would win.
constexpr std::array<int8_t, ItemCount> kRowOfItem = [] {
  std::array<int8_t, ItemCount> index{};
  index.fill(-1);
  for (std::size_t row = 0; row < kItems.size(); ++row) {
    index[static_cast<std::size_t>(kItems[row].item)] = static_cast<int8_t>(row);
  }
  return index;
}();

// A fixed-capacity list sized for the worst case, so it can be filled inside a constexpr lambda;
// count tells how many entries are used.
template <std::size_t N>
struct ItemList {
  std::array<int16_t, N> items{};
  std::size_t count = 0;
};

// Collects the TextBox items in table order, which here are 150 to 154.
constexpr ItemList<kItems.size()> kDiagnostics = [] {
  ItemList<kItems.size()> list;
  for (const ItemInfo& info : kItems) {
    if (info.control == ItemControl::TextBox) list.items[list.count++] = info.item;
  }
  return list;
}();

// Consecutive entries of one tab row that share a whole value make one group.
constexpr bool StartsGroup(std::size_t index) {
  // Traced through the table: item 31 follows item 23 (None) and starts a group; 32..34 join it;
  // 36 starts one because the value differs; 35 joins; 37 starts the third. The groups are
  // {31..34}, {36,35} and {37..40}.
  const ItemInfo& info = kItems[index];
  if (info.wholeValue == WholeValue::None) return false;
  if (index == 0) return true;
  const ItemInfo& before = kItems[index - 1];
  return before.wholeValue != info.wholeValue || before.tab != info.tab || before.row != info.row;
}

// This first pass sizes kGroups' array exactly: three groups for this table.
constexpr std::size_t CountGroups() {
  std::size_t count = 0;
  for (std::size_t index = 0; index < kItems.size(); ++index) count += StartsGroup(index);
  return count;
}

constexpr auto kGroups = [] {
  std::array<WholeValueGroup, CountGroups()> groups{};
  std::size_t count = 0;
  for (std::size_t index = 0; index < kItems.size(); ++index) {
    const ItemInfo& info = kItems[index];
    if (info.wholeValue == WholeValue::None) continue;
    // count - 1 is valid because the first entry with a whole value always starts a group. A group
    // can hold at most four boxes, the size of WholeValueGroup::items.
    if (StartsGroup(index)) groups[count++] = {info.wholeValue, {}, 0};
    WholeValueGroup& group = groups[count - 1];
    group.items[static_cast<std::size_t>(group.itemCount++)] = info.item;
  }
  return groups;
}();

// Every group needs at least two boxes, and exactly one group must be the port number, which
// PortNumberGroup depends on.
constexpr bool GroupsAreWholeBytes() {
  int ports = 0;
  for (const WholeValueGroup& group : kGroups) {
    if (group.itemCount < 2) return false;
    ports += group.form == WholeValue::PortNumber;
  }
  return ports == 1;
}
static_assert(GroupsAreWholeBytes(), "a whole value takes several boxes, and one of them is the port number");

}  // namespace

std::span<const ItemInfo> ItemTable() { return kItems; }

// The view covers only the filled part of the fixed array.
std::span<const int16_t> DiagnosticItems() { return {kDiagnostics.items.data(), kDiagnostics.count}; }

std::span<const WholeValueGroup> WholeValueGroups() { return kGroups; }

// Linear search; returns the first group that lists the item.
const WholeValueGroup* WholeValueGroupOf(int item) {
  for (const WholeValueGroup& group : kGroups) {
    if (std::find(group.Items().begin(), group.Items().end(), item) != group.Items().end()) return &group;
  }
  return nullptr;
}

const WholeValueGroup& PortNumberGroup() {
  // Dereferencing the result is sound because the static_assert guarantees exactly one port group.
  return *std::find_if(kGroups.begin(), kGroups.end(),
                       [](const WholeValueGroup& group) { return group.form == WholeValue::PortNumber; });
}

// Boxes {31, 144} give 31 * 256 + 144 = 8080. An empty span gives 0.
double WholeNumberOf(std::span<const double> boxValues) {
  double number = 0;
  for (const double value : boxValues) number = number * 256 + value;
  return number;
}

bool CarriesReadWriteButtons(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->buttons == ItemButtons::OnRow;
}

// An item with ItemButtons::None has no Read button even when readable. The Write button
// additionally needs the writable flag.
bool HasReadButton(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->buttons != ItemButtons::None && info->readable;
}

// The second FindItem only runs once HasReadButton has found a row, so the pointer is not null.
bool HasWriteButton(int item) { return HasReadButton(item) && FindItem(item)->writable; }

bool SelectsAllOnEntry(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->selectsAllOnEntry;
}

bool ButtonCaptionsTranslated(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->buttonCaptions == ButtonCaptions::Translated;
}

const ItemInfo* FindItem(int item) {
  // Item 250 is within ItemCount but has no row, so it gets nullptr like an out-of-range number.
  if (item < 0 || item >= ItemCount) return nullptr;
  const int8_t row = kRowOfItem[static_cast<std::size_t>(item)];
  return row < 0 ? nullptr : &kItems[static_cast<std::size_t>(row)];
}

std::optional<int> HighestValueOf(int item) {
  const ItemInfo* info = FindItem(item);
  // Only Char items with a non-negative reply limit are bounded. For example, item 23 gives 180
  // and item 41 gives 24.
  if (info == nullptr || info->kind != ItemKind::Char || info->replyLimit < 0) return std::nullopt;
  return info->replyLimit;
}

bool ValueFitsItem(int item, const ItemValue& value) {
  const std::optional<int> highest = HighestValueOf(item);
  if (!highest) return true;
  // Text must be one to five digits with no sign, point or spaces. After that it faces the same
  // numeric test as a number: "24" fits item 41, "25" does not, and "2.0" fails here.
  if (value.IsText()) {
    const std::string text = value.TextValue();
    if (text.empty() || text.size() > 5) return false;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
    }
  }
  const double number = value.NumberValue();
  // The cast test rejects fractions: 3.5 becomes 3 and no longer equals itself.
  return number >= 0 && number <= *highest && number == static_cast<double>(static_cast<int>(number));
}

}  // namespace tessaro
