// The dataset contract: order of events, aborts, fields, calculated fields, search,
// filter, bookmarks and the data sources.
#include <QDate>

#include "platform/KvAbort.h"
#include "platform/tests/KvBancoTestUtil.h"

using namespace kvbancoteste;

namespace {

// Fixture with one open connection, a query over four clients and an event recorder. Rows are
// inserted into a new auto-increment table, so recno runs 1 to 4 and the tests use these numbers
// directly as keys and as positions.
class DataSet : public BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(
        "create table cliente (Recno int auto_increment primary key, nome varchar(40), cidade varchar(30),"
        " limite decimal(10,2), nascimento date)");
    // The rows differ on purpose-built edges the tests count on: "Santos" and "santos" differ in
    // case, Carla's limit is 0 while Davi's is null, and Bruno has no birth date. Changing a value
    // here changes expected counts in the filter and locate tests.
    exec(
        "insert into cliente (nome, cidade, limite, nascimento) values"
        " ('Ana', 'Santos', 100, '1990-01-02'), ('Bruno', 'São Paulo', 250.5, null),"
        " ('Carla', 'santos', 0, '1985-12-31'), ('Davi', 'Campinas', null, '2001-07-15')");
    q.SetName("Cliente");
    // The order by keeps position and key equal: row number 3 is recno 3, Carla, until a test
    // deletes, inserts or reorders.
    q.SQL.SetText("select * from cliente order by recno");
  }
  TZQuery q{&con};
  Gravador g;
};

// The order of events of each operation, on a dataset with one calculated field.
TEST_F(DataSet, OrderOfEvents) {
  // Without a calculated field no OnCalcFields would show in the recorded lists. It is added once,
  // before the first open, and stays through the close and reopen of the cases.
  q.AddField("rotulo", ftString, 50, fkCalculated);
  // prepara brings the dataset to the starting point unrecorded, faz is the operation measured,
  // and eventos is the exact comma-separated list it must fire; an empty list means that nothing
  // may fire.
  struct Caso {
    const char* nome;
    std::function<void(TZQuery&)> prepara;
    std::function<void(TZQuery&)> faz;
    const char* eventos;
  } casos[] = {
      {"open", nullptr, [](TZQuery& d) { d.Open(); }, "BeforeOpen,OnCalcFields,AfterOpen,AfterScroll"},
      {"close", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Close(); }, "BeforeClose,AfterClose"},
      {"next", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Next(); }, "BeforeScroll,OnCalcFields,AfterScroll"},
      {"next at the end",
       [](TZQuery& d) {
         d.Open();
         // From the last row Next has no row to go to, so not even BeforeScroll fires.
         d.Last();
       },
       [](TZQuery& d) { d.Next(); }, ""},
      {"last then first (rows already computed)",
       [](TZQuery& d) {
         // Open computes row 1 and Last computes row 4, so going back to row 1 finds its
         // calculated field ready and OnCalcFields is absent from the list.
         d.Open();
         d.Last();
       },
       [](TZQuery& d) { d.First(); }, "BeforeScroll,AfterScroll"},
      {"append", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Append(); },
       "BeforeInsert,BeforeScroll,OnNewRecord,OnCalcFields,AfterInsert,AfterScroll"},
      {"edit", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Edit(); }, "BeforeEdit,OnCalcFields,AfterEdit"},
      {"field change in edit",
       [](TZQuery& d) {
         d.Open();
         d.Edit();
       },
       [](TZQuery& d) { d.FieldByName("nome")->SetAsString("Ana Maria"); }, "OnCalcFields"},
      {"post",
       [](TZQuery& d) {
         d.Open();
         d.Edit();
         d.FieldByName("cidade")->SetAsString("Guarujá");
       },
       [](TZQuery& d) { d.Post(); }, "BeforePost,OnCalcFields,AfterPost"},
      {"cancel",
       [](TZQuery& d) {
         d.Open();
         d.Edit();
       },
       [](TZQuery& d) { d.Cancel(); }, "BeforeCancel,OnCalcFields,AfterCancel"},
      {"delete",
       [](TZQuery& d) {
         d.Open();
         // Deleting row 4 drops the cursor onto row 3, which was not computed yet, hence the
         // OnCalcFields between the two halves of the scroll. The row leaves the table too, so the
         // later cases run over three rows.
         d.Last();
       },
       [](TZQuery& d) { d.Delete(); }, "BeforeDelete,BeforeScroll,OnCalcFields,AfterDelete,AfterScroll"},
      {"refresh", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Refresh(); },
       "BeforeRefresh,OnCalcFields,AfterRefresh"},
      {"moving off a modified row posts it",
       [](TZQuery& d) {
         d.Open();
         d.Edit();
         // The change has to be posted before the cursor leaves, so the three post events come
         // first and the scroll events follow, with a second OnCalcFields for row 2.
         d.FieldByName("nome")->SetAsString("X");
       },
       [](TZQuery& d) { d.Next(); }, "BeforePost,OnCalcFields,AfterPost,BeforeScroll,OnCalcFields,AfterScroll"},
      {"moving off an untouched append cancels it",
       [](TZQuery& d) {
         d.Open();
         // Nothing was typed in the new row, so leaving it cancels instead of posting a blank
         // client. Row 1 was computed at the open, so the scroll that follows needs no
         // OnCalcFields.
         d.Append();
       },
       [](TZQuery& d) { d.First(); }, "BeforeCancel,OnCalcFields,AfterCancel,BeforeScroll,AfterScroll"},
      {"edit of an empty dataset inserts",
       [](TZQuery& d) {
         // This case replaces the statement; the loop puts the usual one back before the next
         // case.
         d.SQL.SetText("select * from cliente where 1=0");
         d.Open();
       },
       [](TZQuery& d) { d.Edit(); }, "BeforeInsert,BeforeScroll,OnNewRecord,OnCalcFields,AfterInsert,AfterScroll"},
      {"locate", [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Locate("nome", "Carla"); },
       "BeforeScroll,OnCalcFields,AfterScroll"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The recorder of the previous case is still hooked during this Close. What it notes is thrown
    // away by the clear further down.
    q.Close();
    q.ClearEvents();
    q.SQL.SetText("select * from cliente order by recno");
    // Some cases change the name or city of row 1 in the table, so it is put back before the next
    // one opens.
    exec("update cliente set nome = 'Ana', cidade = 'Santos' where recno = 1");
    if (c.prepara) c.prepara(q);
    // Recording starts after prepara; otherwise its Open, Last or Edit would appear in the
    // expected list.
    g.ev.clear();
    g.liga(q);
    c.faz(q);
    EXPECT_EQ(g.texto(), QString::fromLatin1(c.eventos));
  }
}

// An abort (or any error) in a Before... event stops the operation and leaves the state.
TEST_F(DataSet, AbortInBeforeEventsLeavesTheStateAsItWas) {
  struct Caso {
    const char* nome;
    // A pointer to member lets one loop hook a different event for each case. estado and recno are
    // the state and row expected after the abort; the 0 of BeforeOpen is not compared, as the
    // dataset stays closed.
    TDataSetNotifyEvent TDataSetEvents::*evento;
    std::function<void(TZQuery&)> prepara;
    std::function<void(TZQuery&)> faz;
    TDataSetState estado;
    int recno;
  } casos[] = {
      {"BeforeOpen", &TDataSetEvents::BeforeOpen, nullptr, [](TZQuery& d) { d.Open(); }, dsInactive, 0},
      {"BeforeClose", &TDataSetEvents::BeforeClose, [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Close(); },
       dsBrowse, 1},
      {"BeforeEdit", &TDataSetEvents::BeforeEdit, [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Edit(); }, dsBrowse,
       1},
      {"BeforeInsert", &TDataSetEvents::BeforeInsert,
       [](TZQuery& d) {
         d.Open();
         // Starting from row 2 tells a cursor that stayed in place from one that fell back to the
         // first row.
         d.Next();
       },
       [](TZQuery& d) { d.Insert(); }, dsBrowse, 2},
      {"BeforePost", &TDataSetEvents::BeforePost,
       [](TZQuery& d) {
         d.Open();
         d.Edit();
         d.FieldByName("nome")->SetAsString("Z");
       },
       [](TZQuery& d) { d.Post(); }, dsEdit, 1},
      {"BeforeCancel", &TDataSetEvents::BeforeCancel,
       [](TZQuery& d) {
         d.Open();
         d.Edit();
       },
       [](TZQuery& d) { d.Cancel(); }, dsEdit, 1},
      {"BeforeDelete", &TDataSetEvents::BeforeDelete, [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Delete(); },
       dsBrowse, 1},
      {"BeforeScroll", &TDataSetEvents::BeforeScroll, [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Last(); },
       dsBrowse, 1},
      {"BeforeRefresh", &TDataSetEvents::BeforeRefresh, [](TZQuery& d) { d.Open(); }, [](TZQuery& d) { d.Refresh(); },
       dsBrowse, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The handlers go before the Close: the one left by the BeforeClose case would abort this
    // Close too, and the next case would start from an open dataset.
    q.ClearEvents();
    q.Close();
    if (c.prepara) c.prepara(q);
    // Hooked after prepara, so that the abort meets the operation under test and not the steps
    // leading to it.
    q.*(c.evento) = [](TDataSet*) { Abort(); };
    EXPECT_FALSE(kv::guarded([&] { c.faz(q); }));
    EXPECT_EQ(q.State(), c.estado);
    if (q.Active()) {
      EXPECT_EQ(q.FieldByName("recno")->AsInteger(), c.recno);
      // Four rows still there: the aborted Insert added no row and the aborted Delete removed
      // none.
      EXPECT_EQ(q.RecordCount(), 4);
    }
  }
  // The BeforePost case typed 'Z' and was stopped, so the text must not have reached the table.
  EXPECT_EQ(valor("select count(*) from cliente where nome = 'Z'"), QString("0"));
}

// The registers write the row themselves in BeforePost, then cancel, refresh, locate
// the row and abort the dataset's own post.
TEST_F(DataSet, BeforePostMayWriteTheRowItselfCancelRefreshLocateAndAbort) {
  // The handler writes through a second query because q holds the row being edited while its Post
  // is running.
  TZQuery grava(&con);
  q.BeforePost = [&](TDataSet* d) {
    grava.SQL.SetText("insert into cliente (nome, cidade) values (:n, :c)");
    // The values are read from d before the Cancel below discards them. Upper case marks the row
    // as written by the handler: finding ELISA afterwards proves the dataset shows that row and
    // not the typed one.
    grava.ParamByName("n")->SetAsString(d->FieldByName("nome")->AsString().toUpper());
    grava.ParamByName("c")->SetAsString(d->FieldByName("cidade")->AsString());
    grava.ExecSQL();
    // Taken right after the insert, before Refresh runs another statement on the same connection.
    const qint64 novo = con.LastInsertId();
    // The typed row is dropped first, then the rows are read again, and just then can Locate find
    // the new key. Locating before the Refresh would search rows read before the insert.
    d->Cancel();
    d->Refresh();
    d->Locate("recno", QString::number(novo), loCaseInsensitive);
    // Ends the Post that called this handler. Without it Post would carry on after the row was
    // already written here.
    Abort();
  };
  q.Open();
  q.Append();
  q.FieldByName("nome")->SetAsString("Elisa");
  q.FieldByName("cidade")->SetAsString("Santos");
  EXPECT_FALSE(kv::guarded([&] { q.Post(); }));
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(q.RecordCount(), 5);
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString("ELISA"));
  // The stored name is ELISA, so this count relies on the column comparing without regard to case;
  // a second insert by the dataset would give 2.
  EXPECT_EQ(valor("select count(*) from cliente where nome = 'Elisa'"), QString("1"));  // stored once

  // Refresh straight from BeforePost of an edit, without a cancel: the edit is
  // dropped, not posted again.
  q.BeforePost = [&](TDataSet* d) {
    grava.SQL.SetText("update cliente set cidade = :c where recno = :r");
    grava.ParamByName("c")->SetAsString(d->FieldByName("cidade")->AsString());
    grava.ParamByName("r")->SetAsInteger(d->FieldByName("recno")->AsInteger());
    grava.ExecSQL();
    // Refresh closes the edit with no Abort after it, so Post returns normally and has to notice
    // by itself that nothing is left to post.
    d->Refresh();
  };
  // AfterPost serves as the witness: it stays at 0 because the dataset did not complete a post of
  // its own.
  int posts = 0;
  q.AfterPost = [&](TDataSet*) { ++posts; };
  q.First();
  q.Edit();
  q.FieldByName("cidade")->SetAsString("Bertioga");
  q.Post();
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(posts, 0);
  // The new city comes from the table through the Refresh, since the edit that held it was
  // dropped.
  EXPECT_EQ(q.FieldByName("cidade")->AsString(), QString("Bertioga"));
  EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(DataSet, NavigationFlagsAndRecNo) {
  q.Open();
  EXPECT_TRUE(q.Bof());
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecordCount(), 4);
  int n = 0;
  // Eof turns true when Next fails to advance, not on arrival at the last row. So the loop counts
  // 4, and RecNo remains 4 afterwards.
  while (!q.Eof()) {
    ++n;
    q.Next();
  }
  EXPECT_EQ(n, 4);
  EXPECT_EQ(q.RecNo(), 4);
  q.Prior();
  EXPECT_FALSE(q.Eof());
  // Prior went from row 4 to row 3, so only two of the ten rows asked for exist above; the result
  // is the distance really moved, -2, and falling short sets Bof.
  EXPECT_EQ(q.MoveBy(-10), -2);
  EXPECT_TRUE(q.Bof());
  q.SetRecNo(3);
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString("Carla"));
  q.Close();
  q.SQL.SetText("select * from cliente where recno < 0");
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Bof() && q.Eof());
  // RecNo counts from 1, so 0 stands for no row. Reading a field of an empty dataset gives null,
  // while deleting raises an error.
  EXPECT_EQ(q.RecNo(), 0);
  EXPECT_TRUE(q.FieldByName("nome")->IsNull());
  EXPECT_THROW(q.Delete(), EDatabaseError);
}

TEST_F(DataSet, FieldAssignmentValidatesThenStoresThenChanges) {
  q.Open();
  QStringList ordem;
  TField* nome = q.FieldByName("nome");
  // During OnValidate the field already reads as the new value, which is how the handler can judge
  // it. An abort there puts the former value back and OnChange does not run.
  nome->OnValidate = [&](TField* f) {
    ordem << "validate:" + f->AsString();
    if (f->AsString() == "proibido") Abort();
  };
  nome->OnChange = [&](TField* f) { ordem << "change:" + f->AsString(); };
  nome->OnSetText = [&](TField* f, const QString& t) {
    ordem << "settext:" + t;
    // With OnSetText assigned, the handler does the storing. Its SetAsString passes through
    // validation and change like a direct assignment, so the three events come in the order
    // settext, validate, change, with the trimmed text.
    f->SetAsString(t.trimmed());
  };
  q.Edit();
  nome->SetAsString("Ana Paula");
  EXPECT_FALSE(kv::guarded([&] { nome->SetAsString("proibido"); }));
  EXPECT_EQ(nome->AsString(), QString("Ana Paula"));  // the abort kept the old value
  nome->SetText("  Ana Lúcia ");
  EXPECT_EQ(ordem, (QStringList{"validate:Ana Paula", "change:Ana Paula", "validate:proibido", "settext:  Ana Lúcia ",
                                "validate:Ana Lúcia", "change:Ana Lúcia"}));
  // OldValue is the value from before the edit began, not the one before the latest assignment:
  // two names were stored since, and it still reads Ana.
  EXPECT_EQ(nome->OldValue().toString(), QString("Ana"));
  q.Cancel();
  EXPECT_EQ(nome->AsString(), QString("Ana"));
  // Assignment outside edit, and to a read-only field, are refused.
  EXPECT_THROW(nome->SetAsString("x"), EDatabaseError);
  // The edit is opened again so that the refusal below comes from the read-only flag and not from
  // the dataset's state.
  q.Edit();
  q.FieldByName("cidade")->SetReadOnly(true);
  EXPECT_THROW(q.FieldByName("cidade")->SetAsString("x"), EDatabaseError);
  q.Cancel();
}

TEST_F(DataSet, TextConversionsFollowTheProgramsFormats) {
  q.Open();
  q.Edit();
  TField* lim = q.FieldByName("limite");
  TField* nasc = q.FieldByName("nascimento");
  // The digits decide what a point means. In "7.25" two digits follow it, so it is the decimal
  // point and gives 7,25; in "1.234,56" the comma is the decimal mark and the point separates
  // thousands. A date accepts a short year and the year-first form, but not a day the month lacks.
  struct Caso {
    TField* f;
    const char* texto;
    const char* resultado;  // AsString afterwards; nullptr: refused
  } casos[] = {
      {lim, "1.234,56", "1234,56"},   {lim, "12,5", "12,5"},
      {lim, "7.25", "7,25"},          {lim, "", ""},
      {lim, "abc", nullptr},          {nasc, "05/03/2024", "05/03/2024"},
      {nasc, "5/3/24", "05/03/2024"}, {nasc, "  /  /    ", ""},
      {nasc, "31/02/2024", nullptr},  {nasc, "2024-03-05", "05/03/2024"},
      // The program's thousands point without a comma is a thousand, never a decimal point.
      {lim, "1.000", "1000"},         {lim, "-12.345.678", "-12345678"},
      {lim, "1.5", "1,5"},            {lim, "1.000,5", "1000,5"},
      // A first group of 0 is no thousand: the point is the decimal one (a
      // weighed 0,125 typed with a point), never 125.
      {lim, "0.125", "0,125"},        {lim, "-0.500", "-0,5"},
      {lim, "01.234", "1,234"},       {lim, "10.125", "10125"},
  };
  for (const auto& c : casos) {
    if (c.resultado) {
      c.f->SetText(QString::fromUtf8(c.texto));
      EXPECT_EQ(c.f->AsString(), QString::fromUtf8(c.resultado)) << c.texto;
    } else {
      // The cases share one edit, so a refused text must leave what the previous accepted case
      // stored in that field.
      const QString antes = c.f->AsString();
      EXPECT_THROW(c.f->SetText(QString::fromUtf8(c.texto)), EDatabaseError) << c.texto;
      EXPECT_EQ(c.f->AsString(), antes);
    }
  }
  // A whole-number field reads the thousands point too (it took "1.000" for 1).
  q.FieldByName("Recno")->SetText("1.000");
  EXPECT_EQ(q.FieldByName("Recno")->AsInteger(), 1000);
  lim->SetAsFloat(1234.5);
  // Currency changes the displayed text alone; the stored 1234.5 stays, and read as an integer it
  // gives 1234.
  lim->SetCurrency(true);
  EXPECT_EQ(lim->DisplayText(), QString("R$ 1.234,50"));
  EXPECT_EQ(lim->AsInteger(), 1234);
  // The whole part counts days and the fraction is the time, here 18:00. A date column shows the
  // day without it.
  nasc->SetAsDateTime(45356.75);
  EXPECT_EQ(nasc->AsString(), QString("05/03/2024"));
  TField* nome = q.FieldByName("nome");
  // The flag is true for the text shown and false for the text to be edited, so the brackets
  // appear in DisplayText and stay out of Text.
  nome->OnGetText = [](TField* f, QString& t, bool exibicao) {
    t = exibicao ? "[" + f->AsString() + "]" : f->AsString();
  };
  EXPECT_EQ(nome->DisplayText(), QString("[Ana]"));
  EXPECT_EQ(nome->Text(), QString("Ana"));
  q.Cancel();
}

// A text that is no number, typed into a money, quantity or whole-number field,
// is refused naming the field and the field keeps its value: a lone sign or
// separator became no value, a fraction in a whole number was rounded and a
// point after the comma read the thousands as decimals.
TEST_F(DataSet, TypedTextThatIsNoNumberIsRefusedByEveryNumberField) {
  exec("create table item (recno int auto_increment primary key, qtde int, preco decimal(12,2), peso double)");
  exec("insert into item (qtde, preco, peso) values (7, 3.50, 1.25)");
  TZQuery i{&con};
  i.SQL.SetText("select * from item");
  i.Open();
  i.Edit();
  TField* qtde = i.FieldByName("qtde");
  TField* preco = i.FieldByName("preco");
  TField* peso = i.FieldByName("peso");
  // The labels are set because the refusal message must name the field by its label, which the
  // loop checks.
  qtde->SetDisplayLabel("Quantidade");
  preco->SetDisplayLabel("Preço");
  peso->SetDisplayLabel("Peso");
  struct Caso {
    const char* texto;
    // AsString afterwards in each field (quantity, price, weight); nullptr: refused
    const char* resultado[3];
  } casos[] = {
      {"abc", {nullptr, nullptr, nullptr}},
      {"12a", {nullptr, nullptr, nullptr}},
      {"1,2,3", {nullptr, nullptr, nullptr}},
      {",", {nullptr, nullptr, nullptr}},
      {"-", {nullptr, nullptr, nullptr}},
      {" . ", {nullptr, nullptr, nullptr}},
      {"1,234.56", {nullptr, nullptr, nullptr}},
      {"1e3", {nullptr, nullptr, nullptr}},
      {"3E4", {nullptr, nullptr, nullptr}},
      {"1,5e2", {nullptr, nullptr, nullptr}},
      {"1,5", {nullptr, "1,5", "1,5"}},
      {"1.234,56", {nullptr, "1234,56", "1234,56"}},
      {"4,00", {"4", "4", "4"}},
      {" 5 ", {"5", "5", "5"}},
      {"1.234", {"1234", "1234", "1234"}},
      {"R$ 1.000", {"1000", "1000", "1000"}},
      {"R$ 1.234,50", {nullptr, "1234,5", "1234,5"}},
      // pasted from a spreadsheet or a web page, with its no-break space
      {"R$\u00a01.000", {"1000", "1000", "1000"}},
      {"1.000\u00a0", {"1000", "1000", "1000"}},
      {"-2", {"-2", "-2", "-2"}},
      {"", {"", "", ""}},
      {"  ", {"", "", ""}},
  };
  TField* campos[] = {qtde, preco, peso};
  for (const auto& c : casos) {
    for (int k = 0; k < 3; ++k) {
      TField* f = campos[k];
      // Every try starts from 9, a value none of the cases produces, so a refused text that still
      // altered the field would show.
      f->SetAsString("9");
      const QString texto = QString::fromUtf8(c.texto);
      if (c.resultado[k]) {
        f->SetText(texto);
        EXPECT_EQ(f->AsString(), QString::fromUtf8(c.resultado[k])) << c.texto << " em " << f->FieldName().toStdString();
        continue;
      }
      try {
        f->SetText(texto);
        ADD_FAILURE() << c.texto << " aceito em " << f->FieldName().toStdString() << ": " << f->AsString().toStdString();
      } catch (const EDatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"válido para o campo " + f->DisplayLabel())) << e.what();
      }
      EXPECT_EQ(f->AsString(), QStringLiteral("9")) << c.texto << " em " << f->FieldName().toStdString();
    }
  }
  // The untouched blank of a mask is no value, as an emptied field.
  preco->SetEditMask("99.999,99;1;_");
  // The same separators with no mask were refused above (" . "). With the mask set they are what
  // an empty control hands over, so the field becomes null.
  preco->SetText("  .   ,  ");
  EXPECT_TRUE(preco->IsNull());
  i.Cancel();
}

TEST_F(DataSet, CalculatedFieldsForTheCurrentRowAndThePaintedRows) {
  TField* dobro = q.AddField("dobro", ftFloat, 0, fkCalculated);
  int chamadas = 0;
  // The handler depends on limite alone. The checks below follow it through the current row, a
  // painted row, an edit, a cancel, a refresh and a post, expecting twice the limit each time.
  q.OnCalcFields = [&](TDataSet* d) {
    ++chamadas;
    d->FieldByName("dobro")->SetAsFloat(d->FieldByName("limite")->AsFloat() * 2);
  };
  q.Open();
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 200);
  // A grid paints row 2 without moving the cursor.
  {
    // The index counts from 0, so 1 is Bruno's row: 250.5 * 2 = 501. The object redirects field
    // reads while it lives, and the end of the block brings them back to the current row; hence
    // the braces.
    TDataSet::DisplayRecord r(q, 1);
    EXPECT_DOUBLE_EQ(dobro->AsFloat(), 501);
    EXPECT_EQ(q.FieldByName("nome")->AsString(), QString("Bruno"));
    // Painting by odd and even rows reads the painted row's number.
    EXPECT_EQ(q.RecNo(), 2);
  }
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 200);
  q.Edit();
  q.FieldByName("limite")->SetAsFloat(10);
  // The assignment to limite recomputes at once, before any Post, and Cancel recomputes again from
  // the restored 100.
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 20);
  q.Cancel();
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 200);
  // Written past the dataset, which still holds 100 until the Refresh reads 30 and computes 60.
  exec("update cliente set limite = 30 where recno = 1");
  q.Refresh();
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 60);
  q.Edit();
  q.FieldByName("limite")->SetAsFloat(40);
  q.Post();
  EXPECT_DOUBLE_EQ(dobro->AsFloat(), 80);
  EXPECT_EQ(valor("select limite from cliente where recno = 1"), QString("40.00"));
  // The declared calculated field did not hide the statement's columns.
  EXPECT_EQ(q.FieldCount(), 6);
  EXPECT_GT(chamadas, 0);
}

TEST_F(DataSet, LookupFieldTakesTheValueFromAnotherDataSet) {
  exec("create table cidade (recno int auto_increment primary key, nome varchar(30), uf char(2))");
  exec("insert into cidade (nome, uf) values ('Santos', 'SP'), ('Campinas', 'SP'), ('Niterói', 'RJ')");
  TZQuery cidades(&con);
  cidades.SQL.SetText("select * from cidade");
  cidades.Open();
  TField* uf = q.AddField("uf", ftString, 2, fkLookup);
  // The field takes cidade of the current client, searches it in nome of the other dataset and
  // returns uf of the row found. Ana's Santos gives SP.
  uf->SetLookupDataSet(&cidades);
  uf->SetKeyFields("cidade");
  uf->SetLookupKeyFields("nome");
  uf->SetLookupResultField("uf");
  q.Open();
  EXPECT_EQ(uf->AsString(), QString("SP"));
  q.SetRecNo(2);
  // São Paulo is not among the three cities, so the result is null and not the value left from the
  // former row.
  EXPECT_TRUE(uf->IsNull());
  EXPECT_EQ(cidades.RecNo(), 1);  // the lookup does not move the other dataset
}

TEST_F(DataSet, LocateAndLookupOverSeveralFields) {
  q.Open();
  struct Caso {
    const char* campos;
    QVariant valores;
    // With no options the text must match whole and in case. One value goes with each name in a
    // list split by semicolons. Texts are converted to the field's type, so "250,5" finds 250.50,
    // and a null value finds Davi's null limit, not Carla's 0.
    TLocateOptions opcoes;
    int recno;  // 0: not found
  } casos[] = {
      {"nome", "Carla", {}, 3},
      {"NOME", "carla", {}, 0},
      {"nome", "carla", loCaseInsensitive, 3},
      {"nome", "Br", loPartialKey, 2},
      {"nome", "br", loCaseInsensitive | loPartialKey, 2},
      {"cidade;nome", QVariantList{"santos", "Carla"}, loCaseInsensitive, 3},
      {"cidade;nome", QVariantList{"santos", "Ana"}, {}, 0},
      {"recno", "4", loCaseInsensitive, 4},
      {"recno", 2, {}, 2},
      {"limite", "250,5", {}, 2},
      {"nascimento", QDate(1985, 12, 31), {}, 3},
      {"limite", QVariant(), {}, 4},
  };
  for (const auto& c : casos) {
    // No case expects row 1, so starting there tells a search that moved the cursor from one that
    // failed and left it in place.
    q.First();
    const bool achou = q.Locate(QString::fromLatin1(c.campos), c.valores, c.opcoes);
    EXPECT_EQ(achou, c.recno != 0) << c.campos << " " << c.valores.toString().toStdString();
    EXPECT_EQ(q.FieldByName("recno")->AsInteger(), achou ? c.recno : 1) << c.campos;
  }
  q.First();
  EXPECT_EQ(q.Lookup("nome", "Davi", "cidade").toString(), QString("Campinas"));
  // One result field gives a plain value, several give a list in the order named, and a key not
  // found gives an invalid value. The cursor stays on row 1 through all three.
  EXPECT_EQ(q.Lookup("nome", "Davi", "cidade;recno").toList(), (QVariantList{"Campinas", 4}));
  EXPECT_FALSE(q.Lookup("nome", "Ninguém", "cidade").isValid());
  EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(DataSet, FilterTextAndFilterHandler) {
  q.Open();
  struct Caso {
    // A null fails the comparisons: "limite > 50" keeps Ana and Bruno and leaves Davi out, who is
    // found just by "limite = null". The star at the end of 'Ca*' matches by the beginning, and
    // dates are written day first.
    const char* filtro;
    unsigned opcoes;
    int registros;
  } casos[] = {
      {"cidade = 'Santos'", 0, 1}, {"cidade = 'santos'", foCaseInsensitive, 2},
      {"limite > 50", 0, 2},       {"limite >= 0 and cidade <> 'Santos'", 0, 2},
      {"nome like '%a%'", 0, 3},   {"nome like 'a%'", foCaseInsensitive, 1},
      {"nome = 'Ca*'", 0, 1},      {"nascimento < '01/01/1995'", 0, 2},
      {"limite = null", 0, 1},
  };
  // Filtering is on before the loop, so a new filter text takes effect at once, with no reopening.
  q.SetFiltered(true);
  for (const auto& c : casos) {
    q.SetFilterOptions(c.opcoes);
    q.SetFilter(QString::fromLatin1(c.filtro));
    EXPECT_EQ(q.RecordCount(), c.registros) << c.filtro;
  }
  // A malformed expression is reported when it is assigned, not later while rows are being read.
  EXPECT_THROW(q.SetFilter("limite >"), EDatabaseError);
  q.SetFilter(QString());
  EXPECT_EQ(q.RecordCount(), 4);
  // The handler is re-applied when assigned, also through a saved set of events.
  q.OnFilterRecord = [](TDataSet* d, bool& aceita) { aceita = d->FieldByName("cidade")->AsString().startsWith("S"); };
  EXPECT_EQ(q.RecordCount(), 2);
  TDataSetEvents salvos = q.Events();
  // The filter handler belongs to the set of events: clearing them shows the four rows again, and
  // restoring the set filters back to two, Santos and São Paulo.
  q.ClearEvents();
  EXPECT_EQ(q.RecordCount(), 4);
  q.SetEvents(salvos);
  EXPECT_EQ(q.RecordCount(), 2);
  q.SetFiltered(false);
  EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(DataSet, BookmarksReturnToTheRow) {
  q.Open();
  q.SetRecNo(3);
  const TBookmark b = q.GetBookmark();
  q.First();
  EXPECT_TRUE(q.BookmarkValid(b));
  q.GotoBookmark(b);
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString("Carla"));
  q.Delete();
  EXPECT_FALSE(q.BookmarkValid(b));
  // Once its row is deleted the bookmark raises an error instead of landing on a neighbouring row.
  EXPECT_THROW(q.GotoBookmark(b), EDatabaseError);
}

TEST_F(DataSet, RefreshStaysOnTheRowWithTheSameKey) {
  q.SQL.SetText("select * from cliente order by nome");
  q.Open();
  q.Locate("nome", "Carla");
  // Aaron sorts ahead of the others, so Carla moves from row 3 to row 4. A Refresh that kept the
  // position would stop on Bruno.
  exec("insert into cliente (nome) values ('Aaron')");
  q.Refresh();
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString("Carla"));
  EXPECT_EQ(q.RecNo(), 4);
  EXPECT_EQ(q.RecordCount(), 5);
}

TEST_F(DataSet, EventsCanBeSavedClearedAndRestoredWhole) {
  q.Open();
  g.liga(q);
  const TDataSetEvents salvos = q.Events();
  q.ClearEvents();
  q.Next();
  EXPECT_TRUE(g.ev.isEmpty());
  q.SetEvents(salvos);
  q.Next();
  // No calculated field was added in this test, so OnCalcFields is absent between the two scroll
  // events.
  EXPECT_EQ(g.texto(), QString("BeforeScroll,AfterScroll"));
}

TEST_F(DataSet, DataSourcesHearOfStateRowAndFieldChanges) {
  TDataSource ds(&q);
  QStringList ouvido;
  ds.OnStateChange = [&](TDataSource* s) { ouvido << QString("state:%1").arg(s->State()); };
  // A null field means that the whole row may have changed; a field is passed when that one alone
  // was assigned.
  ds.OnDataChange = [&](TDataSource*, TField* f) { ouvido << (f ? "field:" + f->FieldName() : QString("data")); };
  ds.OnUpdateData = [&](TDataSource*) { ouvido << "update"; };
  q.Open();
  EXPECT_EQ(ouvido, (QStringList{"state:1", "data"}));
  ouvido.clear();
  q.Next();
  ds.Edit();  // AutoEdit
  q.FieldByName("nome")->SetAsString("B");
  q.Post();
  // Next gives the first "data"; Edit the change to state 2 and another "data"; the assignment
  // "field:nome"; and Post collects pending text ("update") before going back to state 1.
  EXPECT_EQ(ouvido, (QStringList{"data", "state:2", "data", "field:nome", "update", "state:1", "data"}));

  ouvido.clear();
  q.DisableControls();
  // Disabling is counted: after two calls the first EnableControls leaves the sources silent, and
  // the second sends a single "data" for everything that happened meanwhile.
  q.DisableControls();
  q.First();
  q.Edit();
  q.EnableControls();
  q.Next();  // cancels the untouched edit; still disabled, but pending text is collected
  EXPECT_EQ(ouvido, (QStringList{"update"}));
  ouvido.clear();
  q.EnableControls();
  EXPECT_EQ(ouvido, (QStringList{"data"}));
  EXPECT_FALSE(q.ControlsDisabled());

  ds.SetAutoEdit(false);
  // With AutoEdit off the request to edit is ignored, without an error, and the dataset stays in
  // browse.
  ds.Edit();
  EXPECT_EQ(q.State(), dsBrowse);
}

TEST_F(DataSet, FieldDataLinkFollowsItsField) {
  TDataSource ds(&q);
  // A minimal control: texto is what it shows, and editando goes up when editing starts and down
  // when it ends. Declared after ds, it is destroyed before it, so the link does not outlive its
  // source.
  struct Controle {
    TFieldDataLink link;
    QString texto;
    int editando = 0;
  } c;
  c.link.SetDataSource(&ds);
  c.link.SetFieldName("cidade");
  // Field() can be null, for which the control shows an empty text instead of reading through the
  // pointer.
  c.link.OnDataChange = [&] { c.texto = c.link.Field() ? c.link.Field()->DisplayText() : QString(); };
  c.link.OnUpdateData = [&] { c.link.Field()->SetText(c.texto); };
  c.link.OnEditingChange = [&] { c.editando += c.link.Editing() ? 1 : -1; };
  q.Open();
  EXPECT_EQ(c.texto, QString("Santos"));
  q.Next();
  EXPECT_EQ(c.texto, QString::fromUtf8("São Paulo"));
  // Typing: the control asks to edit, changes its text, and hands it over at Post.
  EXPECT_TRUE(c.link.Edit());
  EXPECT_EQ(c.editando, 1);
  c.texto = "Sorocaba";
  // The control changes its own text without touching the field. Modified marks that text as
  // pending, and Post then fetches it through OnUpdateData, which is how Sorocaba reaches the
  // table.
  c.link.Modified();
  q.Post();
  EXPECT_EQ(c.editando, 0);
  EXPECT_EQ(valor("select cidade from cliente where recno = 2"), QString("Sorocaba"));
}

}  // namespace
