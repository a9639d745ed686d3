// The symbol table: lists, storage offsets, names, list items, and the byte
// images of the records.
#include <gtest/gtest.h>

#include "symbols/record_layout.h"
#include "decl_fixture.h"

namespace kv {
namespace {

using SymbolsTest = testing::DeclFixture;

// Appends an entry the way a declaration does: fill the tail, then shift the
// earlier entries by its size.
MemberEntry* Append(MemberList& list, const char* name, uint8_t code, uint16_t size) {
  MemberEntry* e = NewMember(list);
  e->name = name;
  e->typeCode = code;
  e->size = size;
  e->offset = 0;
  ShiftOffsets(size, list);
  return e;
}

TEST_F(SymbolsTest, LastEntryLiesAtOffsetZeroAndEarlierOnesAbove) {
  MemberList list;
  ClearMembers(list, false);
  MemberEntry* i = Append(list, "i", kInteger, 2);
  MemberEntry* l = Append(list, "l", kLongint, 4);
  MemberEntry* ch = Append(list, "ch", kChar, 1);
  EXPECT_EQ(i->offset, 5);
  EXPECT_EQ(l->offset, 1);
  EXPECT_EQ(ch->offset, 0);
  EXPECT_EQ(list.head.get(), i);
  EXPECT_EQ(list.tail, ch);
  EXPECT_EQ(ch->previous, l);
}

TEST_F(SymbolsTest, NewMemberReusesAnEmptyTailAndClearsItsFlags) {
  MemberList list;
  ClearMembers(list, false);
  MemberEntry* open = list.tail;
  open->isConstant = 1;
  open->byReference = 1;
  open->argumentOrder = 3;
  NewMember(open->fields)->name = "stale";
  EXPECT_EQ(NewMember(list), open);  // nothing allocated
  EXPECT_EQ(open->isConstant, 0);
  EXPECT_EQ(open->byReference, 0);
  EXPECT_EQ(open->argumentOrder, 0);
  EXPECT_EQ(open->fields.head, nullptr);

  MemberList none;  // no entry at all: one is allocated and becomes head and tail
  MemberEntry* first = NewMember(none);
  EXPECT_EQ(none.head.get(), first);
  EXPECT_EQ(none.tail, first);
}

TEST_F(SymbolsTest, ClearMembersLeavesOneFreshEntryUnlessKeptEmpty) {
  MemberList list;
  ClearMembers(list, false);
  for (int k = 0; k < 200000; ++k) NewMember(list)->name = "v";  // freed without deep recursion
  ClearMembers(list, false);
  ASSERT_NE(list.head, nullptr);
  EXPECT_EQ(list.head.get(), list.tail);
  EXPECT_EQ(list.head->name, "");
  EXPECT_EQ(list.head->next, nullptr);
  ClearMembers(list, true);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
}

TEST_F(SymbolsTest, CopyMemberCopiesRecordFieldsDeeply) {
  MemberList source, destination;
  ClearMembers(source, false);
  ClearMembers(destination, false);
  MemberEntry* point = Append(source, "point", kRecord, 4);
  ClearMembers(point->fields, false);
  Append(point->fields, "x", kInteger, 2);
  MemberEntry* inner = Append(point->fields, "inner", kRecord, 2);
  ClearMembers(inner->fields, false);
  Append(inner->fields, "y", kInteger, 2);

  Append(destination, "before", kInteger, 2);
  MemberEntry* copy = CopyMember(*point, destination);
  EXPECT_EQ(copy->name, "point");
  EXPECT_EQ(copy->previous, destination.head.get());
  EXPECT_EQ(copy->next, nullptr);
  ASSERT_NE(copy->fields.head, nullptr);
  EXPECT_NE(copy->fields.head.get(), point->fields.head.get());
  EXPECT_EQ(copy->fields.head->name, "x");
  EXPECT_EQ(copy->fields.head->offset, 2);
  MemberEntry* innerCopy = copy->fields.head->next.get();
  ASSERT_NE(innerCopy, nullptr);
  EXPECT_EQ(copy->fields.tail, innerCopy);
  ASSERT_NE(innerCopy->fields.head, nullptr);
  EXPECT_NE(innerCopy->fields.head.get(), inner->fields.head.get());
  EXPECT_EQ(innerCopy->fields.head->name, "y");
  innerCopy->fields.head->name = "changed";
  EXPECT_EQ(inner->fields.head->name, "y");
}

TEST_F(SymbolsTest, CheckIdentifierAcceptsAndRejectsNames) {
  struct Row {
    std::string name;
    std::string failure;
  } rows[] = {
      {std::string(40, 'a'), ""},
      {std::string(41, 'a'), "error 7: Name too long"},
      {"_x", ""},
      {"a#b", ""},
      {"x1", ""},
      {"", ""},
      {"1x", "error 8: Illegal character in name"},
      {"#x", "error 8: Illegal character in name"},
      {"a-b", "error 8: Illegal character in name"},
      {"a b", "error 8: Illegal character in name"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Failure([&] { CheckIdentifier(c, row.name); }), row.failure) << row.name;
}

// Names the assembler cannot take: register names wherever a name may be
// an operand, and, where the name becomes a label (a global's datum, "_" +
// a routine's name), the labels kv writes itself.
TEST_F(SymbolsTest, NamesTheAssemblerCannotTakeAreRefused) {
  const std::string reserved = "Name reserved for the assembler: ";
  const std::string collides = "Name collides with a label of the compiler: ";
  struct Row {
    std::string name;
    NameUse use;
    std::string failure;
  } rows[] = {
      {"sp", NameUse::kData, reserved + "sp"},
      {"PC", NameUse::kFrame, reserved + "PC"},
      {"sr", NameUse::kConstant, reserved + "sr"},
      {"ccr", NameUse::kRoutine, reserved + "ccr"},
      {"usp", NameUse::kData, reserved + "usp"},
      {"d0", NameUse::kFrame, reserved + "d0"},
      {"d7", NameUse::kRoutine, reserved + "d7"},
      {"a0", NameUse::kData, reserved + "a0"},
      {"a7", NameUse::kConstant, reserved + "a7"},
      {"d8", NameUse::kData, ""},
      {"spx", NameUse::kData, ""},
      {"acc", NameUse::kData, ""},  // a register of other m68k models only
      // kv's own labels.
      {"main", NameUse::kRoutine, collides + "main"},
      {"comment", NameUse::kRoutine, collides + "comment"},
      {"library", NameUse::kRoutine, collides + "library"},
      {"_pascal_function_result", NameUse::kRoutine, collides + "_pascal_function_result"},
      {"_pascal_end_of_program", NameUse::kRoutine, collides + "_pascal_end_of_program"},
      {"_graph_main", NameUse::kRoutine, collides + "_graph_main"},
      {"apv_3", NameUse::kRoutine, collides + "apv_3"},
      {"_main", NameUse::kData, collides + "_main"},
      {"_comment", NameUse::kData, collides + "_comment"},
      {"__pascal_function_result", NameUse::kData, collides + "__pascal_function_result"},
      {"__graph_main", NameUse::kData, collides + "__graph_main"},
      {"_apv_1", NameUse::kData, collides + "_apv_1"},
      {"graph_apv_12", NameUse::kData, collides + "graph_apv_12"},
      {"_const_2_k", NameUse::kData, collides + "_const_2_k"},
      {"if_0001", NameUse::kData, collides + "if_0001"},
      {"end_while_10000", NameUse::kData, collides + "end_while_10000"},
      {"graph_for_exit_00ff", NameUse::kData, collides + "graph_for_exit_00ff"},
      {"exit_0001", NameUse::kData, collides + "exit_0001"},
      {"case_body_0002", NameUse::kData, collides + "case_body_0002"},
      {"case_skip_0003", NameUse::kData, collides + "case_skip_0003"},
      {"__pascal_halt_stack", NameUse::kData, collides + "__pascal_halt_stack"},
      // Close to those forms, but no label of kv.
      {"main", NameUse::kData, ""},
      {"comment", NameUse::kData, ""},
      {"_main", NameUse::kFrame, ""},
      {"if_001", NameUse::kData, ""},
      {"if_000g", NameUse::kData, ""},
      {"color_beef", NameUse::kData, ""},
      {"_apv_x", NameUse::kData, ""},
      {"if_0001", NameUse::kRoutine, ""},
      {"main_x", NameUse::kRoutine, ""},
      // A "#" cannot be part of a label.
      {"a#b", NameUse::kData, "error 8: Illegal character in name"},
      {"a#b", NameUse::kRoutine, "error 8: Illegal character in name"},
      {"a#b", NameUse::kFrame, ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Failure([&] { CheckAssemblerName(c, row.name, row.use); }), row.failure)
        << row.name << " as use " << int(row.use);
}

// A global _p and a routine p would both have the label _p, whichever is
// declared first.
TEST_F(SymbolsTest, AGlobalAndARoutineCannotShareALabel) {
  const std::string collides = "Name collides with a label of the compiler: ";
  NewProcedure(c);
  c.sym.procedures.tail->name = "P";
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "_p", NameUse::kData); }), collides + "_p");
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "_q", NameUse::kData); }), "");

  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "_r", NameUse::kData); }), "");
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "R", NameUse::kRoutine); }), collides + "R");
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "_s", NameUse::kConstant); }), "");  // no label
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "s", NameUse::kRoutine); }), "");
  ResetCompilerState(c);  // a new file
  EXPECT_EQ(Failure([&] { CheckAssemblerName(c, "r", NameUse::kRoutine); }), "");
}

TEST_F(SymbolsTest, NextListItemSplitsAtCommasOutsideQuotesAndBrackets) {
  std::string list = "a, (b, c), 'd,e', f";
  EXPECT_EQ(NextListItem(c, list), "a");
  EXPECT_EQ(NextListItem(c, list), " (b, c)");
  EXPECT_EQ(NextListItem(c, list), " 'd,e'");
  EXPECT_EQ(NextListItem(c, list), " f");
  EXPECT_EQ(list, "");
  EXPECT_EQ(NextListItem(c, list), "");

  list = "x[y(1)]";
  EXPECT_EQ(NextListItem(c, list), "x[y(1)]");
  EXPECT_EQ(list, "");

  // A bracket inside a literal is a character, not a bracket.
  list = "')', x";
  EXPECT_EQ(NextListItem(c, list), "')'");
  EXPECT_EQ(NextListItem(c, list), " x");
  list = "'(', x";
  EXPECT_EQ(NextListItem(c, list), "'('");

  for (std::string bad : {"x(]", "a)", "f(a]"}) {
    EXPECT_EQ(Failure([&] { NextListItem(c, bad); }), "error 6: Illegal racket") << bad;
  }
}

TEST_F(SymbolsTest, ProcedureListStartsWithOneEmptyEntryAndFindsNamesInAnyCase) {
  SymbolEntry* head = c.sym.procedures.head.get();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(c.sym.procedures.tail, head);
  EXPECT_EQ(head->name, "");
  ASSERT_NE(head->params.head, nullptr);
  EXPECT_EQ(head->params.head->name, "");
  EXPECT_EQ(head->params.tail, head->params.head.get());

  NewProcedure(c);
  EXPECT_EQ(c.sym.procedures.tail, head);  // the empty head is reused
  head->name = "SHOW";
  NewProcedure(c);
  SymbolEntry* second = c.sym.procedures.tail;
  EXPECT_NE(second, head);
  EXPECT_EQ(head->next.get(), second);
  EXPECT_EQ(second->resultRegister, "d0");
  second->name = "Draw";

  EXPECT_EQ(FindProcedure(c, "show"), head);
  EXPECT_EQ(FindProcedure(c, "DRAW"), second);
  EXPECT_EQ(FindProcedure(c, "other"), nullptr);
  EXPECT_EQ(FindProcedure(c, ""), nullptr);

  c.header.exportCounter = 3;
  ResetCompilerState(c);  // a new file
  EXPECT_EQ(c.sym.procedures.head->name, "");
  EXPECT_EQ(c.sym.procedures.head->next, nullptr);
  EXPECT_EQ(c.header.exportCounter, 0);
  EXPECT_EQ(FindProcedure(c, "show"), nullptr);
}

TEST_F(SymbolsTest, ParameterAndLocalBytes) {
  NewProcedure(c);
  SymbolEntry* p = c.sym.procedures.tail;
  p->name = "P";
  c.sym.currentProcedure = p;
  Append(p->params, "a", kInteger, 2);
  Append(p->params, "b", kLongint, 4);
  ClearMembers(c.sym.locals, false);
  Append(c.sym.locals, "a", kInteger, 2);
  Append(c.sym.locals, "b", kLongint, 4);
  Append(c.sym.locals, "p", kInteger, 2);   // function result
  Append(c.sym.locals, "t", kString, 30);   // local variable
  MemberEntry* k = NewMember(c.sym.locals);  // a constant: no storage
  k->name = "k";
  k->isConstant = 1;
  k->size = 2;
  EXPECT_EQ(ParameterBytes(*p), 6);
  EXPECT_EQ(LocalBytes(c), 32);
}

// The offsets follow the list's running total instead of being shifted
// entry by entry; they must be what shifting every earlier entry gives, at
// every step, whatever the mix of storage entries, constants, explicit
// offsets and copies.  A model list that shifts for real is the reference.
TEST_F(SymbolsTest, RunningTotalsGiveTheOffsetsOfShifting) {
  MemberList list, copies;
  ClearMembers(list, false);
  ClearMembers(copies, false);
  std::vector<MemberEntry*> entries;
  std::vector<int> model;  // expected offsets, shifted one by one
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 2000; ++step) {
    switch (next(5)) {
      case 0:
      case 1: {  // a storage entry
        MemberEntry* e = NewMember(list);
        e->name = "v" + std::to_string(step);
        e->size = uint16_t(1 + next(9));
        AddStorage(list);
        int slot = int(StorageSlot(e->size));
        for (int& m : model) m = int16_t(m + slot);
        entries.push_back(e);
        model.push_back(0);
        break;
      }
      case 2: {  // a constant: no storage, but shifted like the others
        MemberEntry* e = NewMember(list);
        e->name = "k" + std::to_string(step);
        e->isConstant = 1;
        e->offset = 0;
        entries.push_back(e);
        model.push_back(0);
        break;
      }
      case 3:
        if (!entries.empty()) {  // an offset set by hand (a byte argument)
          int v = int(next(7));
          entries.back()->offset = v;
          model.back() = v;
        }
        break;
      case 4:
        if (!entries.empty()) {  // a copy keeps the value, not the list
          size_t i = next(uint32_t(entries.size()));
          MemberEntry* copy = CopyMember(*entries[i], copies);
          EXPECT_EQ(copy->offset, model[i]);
          ShiftOffsets(2, copies);
          EXPECT_EQ(entries[i]->offset, model[i]);  // the copied entry did not move
        }
        break;
    }
    for (size_t i = 0; i < entries.size(); ++i)
      ASSERT_EQ(int(entries[i]->offset), model[i]) << "entry " << i << " at step " << step;
  }
  int64_t slots = 0;
  for (const MemberEntry* e = list.head.get(); e; e = e->next.get())
    if (e->isConstant == 0 && !e->name.empty()) slots += StorageSlot(e->size);
  EXPECT_EQ(list.storageBytes, slots);
}

TEST_F(SymbolsTest, StorageSlotsAreEven) {
  for (int size : {0, 1, 2, 3, 30, 31, 65535}) EXPECT_EQ(StorageSlot(size), size + size % 2) << size;
}

// The lists find names through an index beside their order: the first entry
// of a name, in any case, also for entries added after earlier lookups and
// for the open tail once it has been named.
TEST_F(SymbolsTest, IndexedLookupsFindTheFirstEntryOfAName) {
  MemberList list;
  ClearMembers(list, false);
  EXPECT_EQ(FindByName(list, "a"), nullptr);  // only the open tail
  MemberEntry* a = NewMember(list);
  EXPECT_EQ(FindByName(list, "a"), nullptr);
  a->name = "a";
  EXPECT_EQ(FindByName(list, "A"), a);
  MemberEntry* b = Append(list, "Bee", kInteger, 2);
  MemberEntry* again = Append(list, "a", kInteger, 2);
  EXPECT_EQ(FindByName(list, "bee"), b);
  EXPECT_EQ(FindByName(list, "a"), a);  // the first of two
  EXPECT_NE(again, a);
  EXPECT_EQ(FindByName(list, ""), nullptr);
  MemberEntry* r = Append(list, "r", kRecord, 4);
  ClearMembers(r->fields, false);
  MemberEntry* x = Append(r->fields, "x", kInteger, 2);
  EXPECT_EQ(FindMember(c, "R.X", list), x);
  EXPECT_EQ(FindMember(c, "r[1].x", list), FindMember(c, "r[1].x", list.head.get()));
  EXPECT_EQ(FindMember(c, "r.y", list), nullptr);
  ClearMembers(list, false);
  EXPECT_EQ(FindByName(list, "a"), nullptr);  // cleared with the list

  NewProcedure(c);
  c.sym.procedures.tail->name = "Show";
  NewProcedure(c);
  c.sym.procedures.tail->name = "SHOW";
  SymbolEntry* first = c.sym.procedures.head.get();
  EXPECT_EQ(FindProcedure(c, "show"), first);
  for (int i = 0; i < 1000; ++i) {
    NewProcedure(c);
    c.sym.procedures.tail->name = "P" + std::to_string(i);
  }
  EXPECT_EQ(FindProcedure(c, "p999"), c.sym.procedures.tail);
  EXPECT_EQ(FindProcedure(c, "p1000"), nullptr);
}

// Lists short and long, around the length from which a list is indexed
// (kListIndexFrom named entries): every lookup, made between the appends as
// a compiler makes them, finds what a walk from the head finds: the first
// entry of the name, letter case aside.  The names differ in case only,
// are longer than a text keeps inline, or repeat an earlier name.
TEST_F(SymbolsTest, LookupsFindWhatAWalkFromTheHeadFindsAtEveryLength) {
  auto nameOf = [](size_t i) {
    switch (i % 4) {
      case 0: return "v" + std::to_string(i);
      case 1: return "V" + std::to_string(i - 1);  // the name before, in upper case
      case 2: return "a_long_name_past_the_inline_part_" + std::to_string(i);
      default: return "Mixed" + std::to_string(i / 8);  // repeats, four apart
    }
  };
  auto walk = [](const MemberList& list, std::string_view name) -> const MemberEntry* {
    for (const MemberEntry* e = list.head.get(); e && !e->name.empty(); e = e->next.get())
      if (platform::AsciiEqualsIgnoringCase(e->name, name)) return e;
    return nullptr;
  };
  for (size_t length : {size_t(1), kListIndexFrom - 1, kListIndexFrom, kListIndexFrom + 1,
                        kListIndexFrom + 2, size_t(100), size_t(3000)}) {
    MemberList list;
    ClearMembers(list, false);
    for (size_t i = 0; i < length; ++i) {
      Append(list, nameOf(i).c_str(), kInteger, 2);
      for (std::string probe : {nameOf(i), UpperCase(nameOf(i)), nameOf(i / 2), nameOf(0) + "x",
                                LowerCase(nameOf(i / 3))})
        ASSERT_EQ(FindByName(list, probe), walk(list, probe))
            << "list of " << length << ", after entry " << i << ", lookup " << probe;
    }
    EXPECT_EQ(list.index != nullptr, length > kListIndexFrom) << "list of " << length;
  }
}

// Offsets wrap like the 16-bit numbers they stand for, also when a list's
// storage passes 64 KB (the running total then exceeds 16 bits).
TEST_F(SymbolsTest, OffsetsWrapLikeSixteenBitNumbersPastSixtyFourKilobytes) {
  MemberList list;
  ClearMembers(list, false);
  std::vector<MemberEntry*> entries;
  std::vector<int64_t> above;  // the true offsets
  for (int i = 0; i < 40; ++i) {
    MemberEntry* e = NewMember(list);
    e->name = "big" + std::to_string(i);
    e->size = 4001;
    AddStorage(list);
    for (int64_t& a : above) a += 4002;
    entries.push_back(e);
    above.push_back(0);
  }
  EXPECT_EQ(list.storageBytes, 40 * 4002);
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(int(entries[i]->offset), int(int16_t(uint16_t(above[i])))) << "entry " << i;
}

// A function's result entry is taken out of the list it was declared into,
// which then ends: its offset still reads, and still takes new values.
// A list assigned over (the per-file reset assigns fresh lists) frees its
// old chain without one level of recursion per entry, which a long
// GlobalList would take past the stack.
TEST_F(SymbolsTest, AListAssignedOverFreesItsChainWithoutDeepRecursion) {
  MemberList list;
  ClearMembers(list, false);
  for (int k = 0; k < 1000000; ++k) NewMember(list)->name = "v";
  list = FreshMemberList();
  ASSERT_NE(list.head, nullptr);
  EXPECT_EQ(list.head.get(), list.tail);
  EXPECT_EQ(list.head->next, nullptr);

  ProcedureList routines = FreshProcedureList();
  SymbolEntry* e = routines.head.get();
  for (int k = 0; k < 1000000; ++k) {
    e->name = "p";
    e->next = std::make_unique<SymbolEntry>();
    e = e->next.get();
  }
  routines.tail = e;
  routines = FreshProcedureList();
  EXPECT_EQ(routines.head.get(), routines.tail);
}

TEST_F(SymbolsTest, AnEntryTakenOutOfItsListKeepsItsOffset) {
  std::unique_ptr<MemberEntry> kept;
  {
    MemberList single;
    ClearMembers(single, false);
    Append(single, "f", kLongint, 4);
    single.head->offset = 6;
    ShiftOffsets(10, single);
    kept = std::move(single.head);
    single.tail = nullptr;
  }
  EXPECT_EQ(kept->offset, 6);  // the last entry is not shifted
  kept->offset = -2;
  EXPECT_EQ(kept->offset, -2);
}

// ------------------------------------------------------------ byte images

TEST(RecordLayoutTest, FieldTablesCoverTheRecordsWithoutGaps) {
  int next = 0;
  for (const RecordField& f : kSymbolFields) {
    EXPECT_EQ(f.offset, next) << f.name;
    next += f.width;
  }
  EXPECT_EQ(next, kSymbolRecordSize);
  next = 0;
  for (const RecordField& f : kMemberFields) {
    EXPECT_EQ(f.offset, next) << f.name;
    next += f.width;
  }
  EXPECT_EQ(next, kMemberRecordSize);
}

TEST(RecordLayoutTest, MemberImageRoundTripsAndCutsTextsToTheirFields) {
  MemberEntry e;
  e.name = "counter";
  e.isConstant = 1;
  e.size = 0xF000;
  e.offset = -6;
  e.byReference = 1;
  e.referencedSize = 300;
  e.typeCode = kArray;
  e.elementType = kChar;
  e.indexTemplate = "1*((%v+2))";
  e.data = "dc.b \"" + std::string(60, ' ') + "\",0";  // longer than the field
  e.prefix = '#';
  e.location = "-(a6)";
  e.argumentOrder = 2;
  NewMember(e.fields)->name = "f";
  MemberImage image = PackMember(e);

  EXPECT_EQ(image[0], 7);
  EXPECT_EQ(std::string(image.begin() + 1, image.begin() + 8), "counter");
  EXPECT_EQ(image[42], 0x00);  // size, little-endian
  EXPECT_EQ(image[43], 0xF0);
  EXPECT_EQ(image[44], 0xFA);  // -6
  EXPECT_EQ(image[45], 0xFF);
  EXPECT_EQ(image[49], kArray);
  EXPECT_NE(image[51], 0);  // fields set
  EXPECT_EQ(image[55], 0);  // no next
  EXPECT_EQ(image[144], 50);  // data cut to 50 characters
  EXPECT_EQ(image[195], '#');
  EXPECT_EQ(image[196], 5);

  MemberEntry back;
  MemberLinks links = UnpackMember(image, back);
  EXPECT_TRUE(links.fields);
  EXPECT_FALSE(links.next);
  EXPECT_FALSE(links.previous);
  EXPECT_EQ(back.name, e.name);
  EXPECT_EQ(back.isConstant, 1);
  EXPECT_EQ(back.size, 0xF000);
  EXPECT_EQ(back.offset, -6);
  EXPECT_EQ(back.byReference, 1);
  EXPECT_EQ(back.referencedSize, 300);
  EXPECT_EQ(back.typeCode, kArray);
  EXPECT_EQ(back.elementType, kChar);
  EXPECT_EQ(back.indexTemplate, e.indexTemplate);
  EXPECT_EQ(back.data, e.data.substr(0, 50));
  EXPECT_EQ(back.prefix, '#');
  EXPECT_EQ(back.location, "-(a6)");
  EXPECT_EQ(back.argumentOrder, 2);
  EXPECT_EQ(e.data.size(), 69u);  // the record in memory is never cut
}

TEST(RecordLayoutTest, SymbolImageRoundTripsWithItsLinks) {
  SymbolEntry e;
  e.name = "DrawSprite";
  e.synonym = "tios::draw(x,y)";
  e.resultType = kLongint;
  ClearMembers(e.params, false);
  e.result = std::make_unique<MemberEntry>();
  e.resultRegister = "d1";
  e.used = 1;
  e.defined = 1;
  e.assembler = 1;
  SymbolImage image = PackSymbol(e);
  EXPECT_EQ(image[0], 10);
  EXPECT_EQ(image[41], 15);
  EXPECT_EQ(image[123], kLongint);
  EXPECT_NE(image[124], 0);  // firstParam
  EXPECT_NE(image[132], 0);  // result
  EXPECT_EQ(image[136], 0);  // next
  EXPECT_EQ(image[140], 2);
  EXPECT_EQ(image[150], 1);

  SymbolEntry back;
  SymbolLinks links = UnpackSymbol(image, back);
  EXPECT_TRUE(links.firstParam && links.lastParam && links.result);
  EXPECT_FALSE(links.next);
  EXPECT_EQ(back.name, "DrawSprite");
  EXPECT_EQ(back.synonym, e.synonym);
  EXPECT_EQ(back.resultType, kLongint);
  EXPECT_EQ(back.resultRegister, "d1");
  EXPECT_EQ(back.used, 1);
  EXPECT_EQ(back.defined, 1);
  EXPECT_EQ(back.assembler, 1);

  SymbolLinks none;  // a writer may state the links itself
  SymbolImage bare = PackSymbol(e, none);
  EXPECT_EQ(bare[124] | bare[132], 0);
}

}  // namespace
}  // namespace kv
