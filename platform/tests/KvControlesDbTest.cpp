#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvForm.h"
#include "platform/tests/KvBancoTestUtil.h"
#include "platform/tests/KvTelaTestUtil.h"

namespace {

using namespace kvtelateste;

TEST(Mascaras, ClassLibraryMasksBecomeQtMasksAndTextKeepsBlanks) {
  struct Caso {
    const char* mascara;
    const char* qt;
    const char* digitado;  // what the screen shows
    const char* texto;     // what the system reads
  } casos[] = {
      {"!99/99/9999;1;_", "00/00/0000;_", "__/__/____", "  /  /    "},
      {"!99/99/9999;1;_", "00/00/0000;_", "12/05/2024", "12/05/2024"},
      {"!99/99/9999;0;_", "00/00/0000;_", "12/05/2024", "12052024"},
      {"00000\\-000;0;_", "99999-999;_", "01310-100", "01310100"},
      {">LL;1; ", ">AA; ", "SP", "SP"},
      {"(99)9999-9999", "(00)0000-0000;_", "(11)3333-4444", "(11)3333-4444"},
  };
  for (const auto& c : casos) {
    const auto m = kv::ConverteMascara(QString::fromUtf8(c.mascara));
    EXPECT_EQ(m.mascaraQt, QString::fromUtf8(c.qt)) << c.mascara;
    EXPECT_EQ(kv::TextoDaMascara(m, QString::fromUtf8(c.digitado)), QString::fromUtf8(c.texto)) << c.mascara;
  }

  TMaskEdit e;
  e.SetEditMask(QStringLiteral("!99/99/9999;0;_"));
  e.SetText(QStringLiteral("12052024"));
  EXPECT_EQ(e.EditText(), QStringLiteral("12/05/2024"));
  EXPECT_EQ(e.Text(), QStringLiteral("12052024"));
  e.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  e.SetText(QStringLiteral("  /  /    "));
  EXPECT_EQ(e.Text(), QStringLiteral("  /  /    "));

  // A password field gives what was typed, not its echo characters.
  TMaskEdit senha;
  senha.setEchoMode(QLineEdit::Password);
  senha.SetText(QStringLiteral("s3gr3do"));
  EXPECT_EQ(senha.Text(), QStringLiteral("s3gr3do"));
}

TEST(Mascaras, ClickPastTheTypedTextTypesFromTheFirstEmptyPosition) {
  // Clicking the right half of an empty CNPJ or a half-typed date put the cursor
  // after the mask's last position, and every digit typed next was refused.
  struct Caso {
    const char* mascara;
    const char* antes;
    const char* digitado;
    const char* texto;
    bool doLayout;  // the Qt mask a layout gives the edit, not the class library's
  } casos[] = {
      {"99.999.999/9999-99;0; ", "", "11222333000181", "11222333000181", false},
      {"!99/99/9999;1;_", "12", "052024", "12/05/2024", false},
      {"99999999/9999-99", "", "11222333000181", "11222333/0001-81", true},
  };
  for (const auto& c : casos) {
    QWidget janela;
    auto* e = new TMaskEdit(&janela);
    if (c.doLayout) e->setInputMask(QString::fromUtf8(c.mascara));
    else e->SetEditMask(QString::fromUtf8(c.mascara));
    e->SetText(QString::fromUtf8(c.antes));
    e->setMinimumWidth(300);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() / 2));
    ASSERT_TRUE(e->hasFocus()) << c.mascara;
    QTest::keyClicks(e, QString::fromUtf8(c.digitado));
    EXPECT_EQ(e->Text(), QString::fromUtf8(c.texto)) << c.mascara;
  }
}

// A number typed whole as it is read, the mask's literals with it: each literal
// steps over its own place, and one typed out of its place is never kept. The Qt mask put it into the next position taking any
// character, and the rest of the number was lost ("VN-________/-0").
TEST(Mascaras, LiteraisDigitadosPassamPorSeuLugar) {
  const struct {
    const char* mascara;
    const char* digitado;
    const char* texto;
  } casos[] = {
      {"CC-99999999/CC;1;_", "VN-00000001/a0", "VN-00000001/a0"},
      {">CC-99999999/CC;1;_", "vn-00000012/a0", "VN-00000012/A0"},
      {"99999999/CC;1;_", "00000012/a0", "00000012/a0"},
      {"!99/99/9999;1;_", "12/05/2024", "12/05/2024"},
      {"00000\\-000;0;_", "01310-100", "01310100"},
      {"(99)9999-9999", "(11)3333-4444", "(11)3333-4444"},
      {"CC-99999999/CC;1;_", "VN00000001a0", "VN-00000001/a0"},
      // A literal typed where an entry stands is no character of the field, even
      // where the position takes any character: it steps to its next place or is
      // dropped when none is left ahead.
      {"CC-99999999/CC;1;_", "VN-0000-0001/a0", "VN-00000001/a0"},
      {">CC-99999999/CC;1;_", "vn-00000012-a0", "VN-00000012/A0"},
      {"CC-99999999/CC;1;_", "V-N", "V -        /N "},
      {"!99/99/9999;1;_", "1/5/2024", "1 /5 /2024"},
  };
  for (const auto& c : casos) {
    QWidget janela;
    auto* e = new TMaskEdit(&janela);
    e->SetEditMask(QString::fromUtf8(c.mascara));
    e->setMinimumWidth(300);
    janela.show();
    QApplication::setActiveWindow(&janela);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(c.digitado));
    EXPECT_EQ(e->Text(), QString::fromUtf8(c.texto)) << c.mascara << " " << c.digitado;
  }
}

class ControlesBanco : public kvbancoteste::BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(
        QStringLiteral("create table cliente (recno int auto_increment primary key, nome varchar(40),"
                       " nascimento date, ativo char(1), grupo int, tipo varchar(20))"));
    exec(QStringLiteral("insert into cliente (nome, nascimento, ativo, grupo, tipo)"
                        " values ('ANA', '1990-05-12', 'S', 1, 'Loja')"));
    exec(QStringLiteral("create table grupo (recno int auto_increment primary key, nome varchar(20))"));
    exec(QStringLiteral("insert into grupo (nome) values ('Varejo'), ('Atacado')"));
    q.SQL.SetText(QStringLiteral("select * from cliente"));
    q.Open();
    ds.SetDataSet(&q);
  }
  TZQuery q{&con};
  TDataSource ds;
};

struct FormCliente : TForm {
  TDBEdit* Nome;
  TDBEdit* Nascimento;
  TDBCheckBox* Ativo;
  TDBLookupComboBox* Grupo;
  FormCliente(TDataSource* ds) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(Nome = new TDBEdit(this));
    l->addWidget(Nascimento = new TDBEdit(this));
    l->addWidget(Ativo = new TDBCheckBox(this, QStringLiteral("Ativo")));
    l->addWidget(Grupo = new TDBLookupComboBox(this));
    Nome->SetDataSource(ds);
    Nome->SetDataField(QStringLiteral("nome"));
    Nascimento->SetDataSource(ds);
    Nascimento->SetDataField(QStringLiteral("nascimento"));
    Ativo->SetDataSource(ds);
    Ativo->SetDataField(QStringLiteral("ativo"));
    Ativo->SetValueChecked(QStringLiteral("S"));
    Ativo->SetValueUnchecked(QStringLiteral("N"));
    Grupo->SetDataSource(ds);
    Grupo->SetDataField(QStringLiteral("grupo"));
  }
};

TEST_F(ControlesBanco, TypingEditsAndLeavingHandsTheTextThroughOnSetText) {
  QStringList ev;
  q.BeforeEdit = [&](TDataSet*) { ev << "BeforeEdit"; };
  TField* nome = q.FieldByName(QStringLiteral("nome"));
  nome->OnSetText = [&](TField* f, const QString& t) {
    ev << "SetText:" + t;
    f->SetAsString(t.toUpper());
  };
  FormCliente f(&ds);
  kv::Eventos(f.Nome)->OnExit = [&](QObject*) { ev << "OnExit:" + nome->AsString(); };
  ativa(f);
  EXPECT_EQ(f.Nome->text(), QStringLiteral("ANA"));
  f.Nome->setFocus();
  f.Nome->selectAll();
  digitaEm(f.Nome, QStringLiteral("bia"));
  EXPECT_EQ(q.State(), dsEdit);
  teclaEm(f.Nome, Qt::Key_Return, QStringLiteral("\r"));  // Enter moves on; the text goes first
  EXPECT_TRUE(f.Nascimento->hasFocus());
  EXPECT_EQ(ev, (QStringList{"BeforeEdit", "SetText:bia", "OnExit:BIA"}));
  EXPECT_EQ(f.Nome->text(), QStringLiteral("BIA"));
  q.Post();
  EXPECT_EQ(valor(QStringLiteral("select nome from cliente")), QStringLiteral("BIA"));
}

// A whole number typed with the shop's thousands point is stored as a thousand.
TEST_F(ControlesBanco, NumberTypedWithThousandsPointIsStoredWhole) {
  TForm f;
  auto* l = new QVBoxLayout(&f);
  auto* grupo = new TDBEdit(&f);
  auto* outro = new TDBEdit(&f);
  l->addWidget(grupo);
  l->addWidget(outro);
  grupo->SetDataSource(&ds);
  grupo->SetDataField(QStringLiteral("grupo"));
  outro->SetDataSource(&ds);
  outro->SetDataField(QStringLiteral("nome"));
  ativa(f);
  grupo->setFocus();
  grupo->selectAll();
  digitaEm(grupo, QStringLiteral("1.000"));
  teclaEm(grupo, Qt::Key_Return, QStringLiteral("\r"));
  q.Post();
  EXPECT_EQ(valor(QStringLiteral("select grupo from cliente")), QStringLiteral("1000"));
}

TEST_F(ControlesBanco, RefusedEditSwallowsTheKeyAndAnEmptyMaskedDateArrivesBlank) {
  FormCliente f(&ds);
  ativa(f);
  bool recusa = true;
  q.BeforeEdit = [&](TDataSet*) {
    if (recusa) Abort();
  };
  f.Nome->setFocus();
  digitaEm(f.Nome, QStringLiteral("x"));
  EXPECT_EQ(f.Nome->text(), QStringLiteral("ANA"));
  EXPECT_EQ(q.State(), dsBrowse);

  recusa = false;
  TField* data = q.FieldByName(QStringLiteral("nascimento"));
  data->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  QString recebido;
  data->OnSetText = [&](TField* c, const QString& t) {
    recebido = t;
    if (t.startsWith(QLatin1Char(' '))) c->Clear();
    else c->SetAsString(t);
  };
  f.Nascimento->setFocus();
  EXPECT_EQ(f.Nascimento->Text(), QStringLiteral("12/05/1990"));
  f.Nascimento->selectAll();
  teclaEm(f.Nascimento, Qt::Key_Backspace, QString(QChar(8)));
  f.Nome->setFocus();
  EXPECT_EQ(recebido, QStringLiteral("  /  /    "));
  EXPECT_TRUE(data->IsNull());
}

TEST_F(ControlesBanco, AValueTheFieldRefusesIsReportedAndKeepsTheFocus) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  TField* nome = q.FieldByName(QStringLiteral("nome"));
  nome->OnSetText = [](TField* f, const QString& t) {
    if (t.isEmpty()) throw EKvErro(QStringLiteral("Informe o nome !!!"));
    f->SetAsString(t);
  };
  FormCliente f(&ds);
  bool saiu = false;
  kv::Eventos(f.Nome)->OnExit = [&](QObject*) { saiu = true; };
  ativa(f);
  f.Nome->setFocus();
  f.Nome->selectAll();
  teclaEm(f.Nome, Qt::Key_Backspace, QString(QChar(8)));
  teclaEm(f.Nome, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(kv::AguardaAte([&] { return f.Nome->hasFocus(); }, 1000));
  EXPECT_EQ(erros, QStringList{QStringLiteral("Informe o nome !!!")});
  EXPECT_FALSE(saiu);  // the control was not left
  EXPECT_EQ(nome->AsString(), QStringLiteral("ANA"));
  kv::defineManipuladorErro({});
  q.Cancel();
}

TEST(ListaFixa, TheItemATextStandsFor) {
  const QStringList itens{QStringLiteral("Bobina 12 cm sem Código"), QStringLiteral("Bobina 12 cm"),
                          QStringLiteral("SÃO PAULO"), QStringLiteral("Santos")};
  const struct {
    const char* digitado;
    int item;
  } casos[] = {
      {"bobina 12 cm", 1},  // the item equal to the text, before one it begins
      {"BOB", 0},           {"são p", 2}, {"sao", 2}, {"SA", 2}, {"sant", 3}, {" santos ", 3}, {"xyz", -1}, {"", -1}, {"  ", -1},
  };
  for (const auto& c : casos)
    EXPECT_EQ(kv::ItemDoTexto(itens, QString::fromUtf8(c.digitado)), c.item) << c.digitado;
}

// A fixed list marked as a layout marks it, a free combo and an edit to leave to.
struct FormTipo : TForm {
  TDBComboBox* Tipo;
  TDBComboBox* Nome;
  TDBEdit* Outro;
  FormTipo(TDataSource* ds) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(Tipo = new TDBComboBox(this));
    l->addWidget(Nome = new TDBComboBox(this));
    l->addWidget(Outro = new TDBEdit(this));
    Tipo->setProperty("soLista", true);
    Tipo->SetDataSource(ds);
    Tipo->SetDataField(QStringLiteral("tipo"));
    Tipo->SetItems({QStringLiteral("Loja"), QStringLiteral("Mercado"), QStringLiteral("SÃO PAULO"),
                    QStringLiteral("Santos"), QStringLiteral("Pet shop")});
    Nome->SetDataSource(ds);
    Nome->SetDataField(QStringLiteral("nome"));
    Nome->SetItems({QStringLiteral("ANA"), QStringLiteral("BIA")});
    Outro->SetDataSource(ds);
    Outro->SetDataField(QStringLiteral("grupo"));
  }
};

// Typed key by key into a fixed list, the edit ends as the item the text begins,
// whichever way it ends; a text no item begins leaves the stored value.
TEST_F(ControlesBanco, FixedListKeepsOnlyItsItems) {
  enum Fim { Sai, Enter, Grava };
  const struct {
    const char* digitado;
    int pausaMs;  // between keys
    Fim fim;
    const char* fica;
  } casos[] = {
      {"sao", 0, Sai, "SÃO PAULO"},  // case and accents
      {"SA", 0, Enter, "SÃO PAULO"},  // the first item in the list's order
      {"me", 0, Grava, "Mercado"},    // the row posted with the focus still there
      {"pet", 200, Sai, "Pet shop"},  // keys as slow as a person's
      {"xyz", 0, Sai, "Loja"},
      {"xyz", 0, Grava, "Loja"},
  };
  FormTipo f(&ds);
  ativa(f);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + " " + std::to_string(c.fim));
    f.Tipo->setFocus();
    f.Tipo->lineEdit()->selectAll();
    for (const char ch : std::string(c.digitado)) {
      QTest::keyClick(f.Tipo, ch);
      if (c.pausaMs) QTest::qWait(c.pausaMs);
    }
    if (c.fim == Sai) f.Outro->setFocus();
    else if (c.fim == Enter) QTest::keyClick(f.Tipo, Qt::Key_Return);
    if (q.State() == dsEdit) q.Post();
    EXPECT_EQ(f.Tipo->currentText(), QString::fromUtf8(c.fica));
    EXPECT_EQ(valor(QStringLiteral("select tipo from cliente")), QString::fromUtf8(c.fica));
    f.Outro->setFocus();
    q.Edit();
    q.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("Loja"));
    q.Post();
  }
  // A free combo keeps what is typed, and so does a fixed one with no items yet
  // (its list comes from another choice).
  f.Tipo->SetItems({});
  for (TDBComboBox* c : {f.Nome, f.Tipo}) {
    c->setFocus();
    c->lineEdit()->selectAll();
    QTest::keyClicks(c, QStringLiteral("xyz"));
  }
  f.Outro->setFocus();
  q.Post();
  EXPECT_EQ(valor(QStringLiteral("select concat(nome, '|', tipo) from cliente")), QStringLiteral("xyz|xyz"));
}

// A choice made from the list, by the arrow keys or from the open list, on a
// row not yet in edit: the row goes into edit and keeps the item chosen, on a
// fixed list and a free one, from an item or from an older value outside the
// list, which is shown as stored and stays while the combo is only passed.
TEST_F(ControlesBanco, ChoiceFromTheListStartsTheEditAndStays) {
  enum Como { Seta, Lista };
  const struct {
    const char* guardado;
    Como como;
    bool fixa;
    const char* fica;
  } casos[] = {
      {"Loja", Seta, true, "Mercado"},      {"Loja", Lista, true, "Mercado"}, {"Quiosque", Seta, true, "Loja"},
      {"Quiosque", Lista, true, "Loja"},    {"ANA", Seta, false, "BIA"},     {"ANA", Lista, false, "BIA"},
  };
  FormTipo f(&ds);
  ativa(f);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.guardado) + (c.como == Seta ? " seta" : " lista"));
    TDBComboBox* combo = c.fixa ? f.Tipo : f.Nome;
    const QString campo = c.fixa ? QStringLiteral("tipo") : QStringLiteral("nome");
    q.Edit();
    q.FieldByName(campo)->SetAsString(QString::fromUtf8(c.guardado));
    q.Post();
    ASSERT_EQ(combo->currentText(), QString::fromUtf8(c.guardado));
    // Passed through, the stored value stays.
    combo->setFocus();
    f.Outro->setFocus();
    EXPECT_EQ(q.State(), dsBrowse);
    combo->setFocus();
    if (c.como == Seta) {
      QTest::keyClick(combo, Qt::Key_Down);
    } else {
      combo->showPopup();
      QAbstractItemView* v = combo->view();
      v->setCurrentIndex(v->model()->index(combo->findText(QString::fromUtf8(c.fica)), 0));
      QTest::keyClick(v, Qt::Key_Return);
    }
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.fica));
    f.Outro->setFocus();
    if (q.State() == dsEdit) q.Post();
    EXPECT_EQ(valor(QStringLiteral("select ") + campo + QStringLiteral(" from cliente")), QString::fromUtf8(c.fica));
  }
}

TEST_F(ControlesBanco, CheckBoxAndLookupWriteTheirValues) {
  TZQuery grupos(&con);
  grupos.SQL.SetText(QStringLiteral("select * from grupo order by recno"));
  grupos.Open();
  TDataSource dsGrupos(&grupos);
  FormCliente f(&ds);
  f.Grupo->SetListSource(&dsGrupos);
  f.Grupo->SetKeyField(QStringLiteral("recno"));
  f.Grupo->SetListField(QStringLiteral("nome"));
  ativa(f);
  EXPECT_TRUE(f.Ativo->isChecked());
  EXPECT_EQ(f.Grupo->count(), 2);
  EXPECT_EQ(f.Grupo->currentText(), QStringLiteral("Varejo"));

  f.Ativo->setFocus();
  f.Ativo->click();
  EXPECT_EQ(q.State(), dsEdit);
  f.Nome->setFocus();  // leaving hands the value over
  EXPECT_EQ(q.FieldByName(QStringLiteral("ativo"))->AsString(), QStringLiteral("N"));
  Q_EMIT f.Grupo->activated(1);
  EXPECT_EQ(q.FieldByName(QStringLiteral("grupo"))->AsInteger(), 2);
  q.Post();
  EXPECT_EQ(valor(QStringLiteral("select concat(ativo, grupo) from cliente")), QStringLiteral("N2"));
  // The dataset moving shows the new values.
  q.Edit();
  q.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("S"));
  EXPECT_TRUE(f.Ativo->isChecked());
  q.Cancel();
}

// A check box bound as a layout binds it, with the column's own values in its
// "marcado" property, shows the stored value and writes the other one back.
TEST_F(ControlesBanco, CheckBoxOfALayoutReadsAndWritesTheColumnsOwnValues) {
  struct Caso {
    const char* marcado;
    const char* ligado;
    const char* desligado;
  };
  for (const Caso c : {Caso{"T|F", "T", "F"}, Caso{"S|N", "S", "N"}, Caso{"1|0", "1", "0"}}) {
    for (const char* guardado : {c.ligado, c.desligado}) {
      exec(QStringLiteral("update cliente set ativo='%1'").arg(QLatin1String(guardado)));
      q.Close();
      q.Open();
      TForm f;
      auto* l = new QVBoxLayout(&f);
      auto* caixa = new TDBCheckBox(&f, QStringLiteral("Contribuinte"));
      auto* nome = new TDBEdit(&f);
      l->addWidget(caixa);
      l->addWidget(nome);
      caixa->setProperty("marcado", QString::fromLatin1(c.marcado));
      caixa->SetDataSource(&ds);
      caixa->SetDataField(QStringLiteral("ativo"));
      nome->SetDataSource(&ds);
      nome->SetDataField(QStringLiteral("nome"));
      ativa(f);
      const bool ligado = QLatin1String(guardado) == QLatin1String(c.ligado);
      EXPECT_EQ(caixa->isChecked(), ligado) << c.marcado << " " << guardado;
      caixa->setFocus();
      caixa->click();
      nome->setFocus();
      q.Post();
      EXPECT_EQ(valor(QStringLiteral("select ativo from cliente")),
                QLatin1String(ligado ? c.desligado : c.ligado))
          << c.marcado << " " << guardado;
      caixa->setFocus();
      caixa->click();
      nome->setFocus();
      q.Post();
      EXPECT_EQ(valor(QStringLiteral("select ativo from cliente")), QLatin1String(guardado)) << c.marcado;
    }
  }
}

}  // namespace
