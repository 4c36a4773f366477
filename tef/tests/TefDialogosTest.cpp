// The TEF window's network dialogs driven as the operator does (keys and buttons),
// and the window's handlers of the D-TEF and Banese networks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"
#include "tef/FrmTefNaoFiscalMenuRegras.h"
#include "tef/FrmTefNaoFiscalRedesRegras.h"
#include "tef/FrmTefNaoFiscalRegras.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDVeSPague.h"
#include "tef/gui/FrmTefNaoFiscal.h"
#include "tef/gui/FrmTefNaoFiscalBaneseOpcoes.h"
#include "tef/gui/FrmTefNaoFiscalDadosDiversos.h"
#include "tef/gui/FrmTefNaoFiscalMenu.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"
#include "tef/tests/vespague/ServicoVeSPagueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

// A check inside a window step: the window is the active one and nothing blocks it.
void ativaSemBloqueio(QWidget* w) {
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isEnabled());
  // A message box opened over w would be the active modal widget in its place, so this one line
  // tells whether something is covering the dialog. The checks are EXPECT, so that one failing
  // still lets the caller's remaining steps go on.
  EXPECT_EQ(QApplication::activeModalWidget(), w);
}

TEST(TefDialogos, MenuDeCartoesComTextoAoLadoEscolheEVolta) {
  // ShowModal returns only when the dialog closes, so the steps are handed to the script
  // beforehand and run inside the dialog's own event loop. A step list given after ShowModal would
  // come too late.
  RoteiroDialogos r;
  TTefNaoFiscalMenu d;
  EXPECT_EQ(d.Caption(), QStringLiteral("Menu cartões"));
  EXPECT_EQ(d.FormStyle(), fsStayOnTop);
  d.Panel1->setText(QStringLiteral("Forma de pagamento"));
  d.ListBox1->addItems({QStringLiteral("A vista"), QStringLiteral("Parcelado loja"), QStringLiteral("Parcelado adm")});
  d.Memo1->setPlainText(QStringLiteral("Parcelas de 2 a 12\nJuros de 1,99%"));
  r.janela({comoJanela<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu* m) {
              ativaSemBloqueio(m);
              EXPECT_TRUE(m->Memo1->isVisible());
              // The expected width comes from the same rule the dialog follows, applied to the
              // width it really has on this display. The 8 pixels leave room for frames and
              // margins.
              EXPECT_NEAR(m->Memo1->width(), LarguraMemoMenuTef(m->width()), 8);
              EXPECT_EQ(m->ListBox1->currentRow(), 0);
              EXPECT_EQ(QApplication::focusWidget(), m->ListBox1);
            }),
            tecla(Qt::Key_Down), tecla(Qt::Key_Down), tecla(Qt::Key_Return)});
  // The list opens on row 0, so two presses of Down lead to row 2, "Parcelado adm", and Return
  // answers as OK does.
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.ListBox1->currentRow(), 2);

  // With nothing in Memo1 the side text is hidden. This dialog and the next also tell apart the
  // two ways of leaving without a choice: BitBtn3 answers mrRetry, to go back a step, and Escape
  // answers mrCancel.
  TTefNaoFiscalMenu semTexto;
  semTexto.ListBox1->addItems({QStringLiteral("Crédito"), QStringLiteral("Débito")});
  r.janela({comoJanela<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu* m) { EXPECT_FALSE(m->Memo1->isVisible()); }),
            pressiona(QStringLiteral("BitBtn3"))});
  EXPECT_EQ(semTexto.ShowModal(), mrRetry);
  TTefNaoFiscalMenu cancela;
  r.janela(tecla(Qt::Key_Escape));
  EXPECT_EQ(cancela.ShowModal(), mrCancel);
  EXPECT_TRUE(r.falhas().isEmpty()) << r.falhas().join('\n').toStdString();
}

TEST(TefDialogos, CampoDeValorComecaEmZeroEAceitaSoDigitosESeparador) {
  RoteiroDialogos r;
  TTefNaoFiscalDadosDiversos d;
  d.OperacaoCampo = CampoValorTef;
  // Put in to be lost: a value field drops the text it was given and opens at 0,00, as the first
  // step checks.
  d.Edit1->setText(QStringLiteral("12,34"));
  r.janela({comoJanela<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos* x) {
              ativaSemBloqueio(x);
              EXPECT_EQ(x->Edit1->text(), QStringLiteral("0,00"));
              EXPECT_EQ(QApplication::focusWidget(), x->Edit1);
              EXPECT_EQ(x->Edit1->echoMode(), QLineEdit::Normal);
              // Emptied so that the keys that follow build the whole text, not an addition to
              // 0,00.
              x->Edit1->clear();
            }),
            digita(QStringLiteral("a1x2.,5-0")), tecla(Qt::Key_Backspace), digita(QStringLiteral("9")),
            pressiona(QStringLiteral("BitBtn1"))});
  // From a1x2.,5-0 the letters and the minus are refused and the two separators in a row leave a
  // single comma, which gives 12,50. Backspace makes it 12,5 and the 9 makes it 12,59.
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("12,59"));
}

// A comma alone is no amount: OK is refused with the message, the window stays
// with the focus on the value, and the amount typed then is the one answered.
TEST(TefDialogos, CampoDeValorSemNumeroRecusado) {
  RoteiroDialogos r;
  TTefNaoFiscalDadosDiversos d;
  d.OperacaoCampo = CampoValorTef;
  // The short wait after the button gives the refusal time to raise its message and have it
  // answered before the next step looks at the window again.
  r.janela({comoJanela<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos* x) { x->Edit1->clear(); }),
            digita(QStringLiteral(",")), pressiona(QStringLiteral("BitBtn1")), aguarda(100),
            comoJanela<TTefNaoFiscalDadosDiversos>([&r](TTefNaoFiscalDadosDiversos* x) {
              // ultima() needs a message to read, hence the ASSERT. Inside a step it leaves just
              // the step's function, so the keys that follow are still sent and the dialog can
              // close.
              ASSERT_FALSE(r.mensagens().empty());
              EXPECT_EQ(r.ultima().texto, QStringLiteral("O valor digitado não é um número válido !!!"));
              ativaSemBloqueio(x);
              EXPECT_EQ(QApplication::focusWidget(), x->Edit1);
              x->Edit1->clear();
            }),
            digita(QStringLiteral("12,5")), tecla(Qt::Key_Return)});
  EXPECT_EQ(d.ShowModal(), mrOk);
  // The text comes back as typed, 12,5 and not 12,50: the field checks the number but does not
  // reformat it. The single message counted below shows that the second OK was accepted at once.
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("12,5"));
  EXPECT_EQ(r.mensagens().size(), 1u);
}

TEST(TefDialogos, CampoRecusaMenosQueOMinimoEParaNoMaximo) {
  RoteiroDialogos r;
  TTefNaoFiscalDadosDiversos d;
  // Both limits count characters. 123 has 3, less than 4, so OK is refused. The text is kept, and
  // of the 456789 typed next just 456 fits before the length reaches 6, which leaves 123456.
  d.TamanhoMinimo = 4;
  d.TamanhoMaximo = 6;
  d.OperacaoCampo = CampoCMC7Tef;
  r.janela({digita(QStringLiteral("123")), pressiona(QStringLiteral("BitBtn1")), aguarda(100),
            comoJanela<TTefNaoFiscalDadosDiversos>([&r](TTefNaoFiscalDadosDiversos* x) {
              // Refused: the window stays, the value keeps the focus.
              ASSERT_FALSE(r.mensagens().empty());
              EXPECT_EQ(r.ultima().texto, QStringLiteral("O Tamanho Mínimo para este campo e: 4"));
              ativaSemBloqueio(x);
              EXPECT_EQ(QApplication::focusWidget(), x->Edit1);
            }),
            digita(QStringLiteral("456789")), tecla(Qt::Key_Return)});
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("123456"));
  EXPECT_EQ(r.mensagens().size(), 1u);
}

TEST(TefDialogos, CapturaOcultaMascaradaEBotaoDeVoltar) {
  RoteiroDialogos r;
  TTefNaoFiscalDadosDiversos d;
  d.OperacaoCampo = CampoOcultoTef;
  d.Edit1->setText(QStringLiteral("x"));
  r.janela({comoJanela<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos* x) {
              // Password changes what is drawn, not what is held: text() still gives the real
              // characters. The preset x also survives the opening here, unlike the preset of a
              // value field.
              EXPECT_EQ(x->Edit1->echoMode(), QLineEdit::Password);
              EXPECT_EQ(x->Edit1->text(), QStringLiteral("x"));
            }),
            pressiona(QStringLiteral("BitBtn3"))});
  // The retry answer is what lets a caller tell "go back" from a typed value and from a cancel.
  EXPECT_EQ(d.ShowModal(), mrRetry);
}

TEST(TefDialogos, OpcoesEOpcoesBanese) {
  RoteiroDialogos r;
  TTefNaoFiscalOpcoes o;
  EXPECT_EQ(o.Caption(), QStringLiteral("Menu Opções"));
  o.ListBox1->addItems({QStringLiteral("Cancelamento"), QStringLiteral("Reimpressão")});
  // The size is checked as a fixed 928 by 188, so a change of layout in this dialog has to be made
  // here too. The button is pressed by its caption, accelerator mark included.
  r.janela({comoJanela<TTefNaoFiscalOpcoes>([](TTefNaoFiscalOpcoes* x) {
              ativaSemBloqueio(x);
              EXPECT_EQ(x->size(), QSize(928, 188));
              EXPECT_EQ(x->ListBox1->currentRow(), 0);
            }),
            tecla(Qt::Key_Down), pressiona(QStringLiteral("&OK"))});
  EXPECT_EQ(o.ShowModal(), mrOk);
  EXPECT_EQ(o.ListBox1->currentRow(), 1);

  TTefNaoFiscalBaneseOpcoes b;
  EXPECT_EQ(b.Caption(), QStringLiteral("Opções - Banese"));
  EXPECT_EQ(b.Operacao(), 1);  // "Reimpressão" chosen at first
  r.janela({comoJanela<TTefNaoFiscalBaneseOpcoes>([](TTefNaoFiscalBaneseOpcoes* x) {
              ativaSemBloqueio(x);
              // Operacao() counts from 1 and follows the number in the radio button's name: the
              // first button gives 1 and this one gives 3.
              x->RadioButton3->click();
            }),
            pressiona(QStringLiteral("BitBtn1"))});
  EXPECT_EQ(b.ShowModal(), mrOk);
  EXPECT_EQ(b.Operacao(), 3);
}

// ---------------------------------------------------------------- the window's handlers

class TefJanelaRedes : public ::testing::Test {
protected:
  // Members are destroyed in reverse order of declaration, so the login and the two global guards
  // go before the temporary folder is removed, and p goes last. Keep p first: the other members
  // are built after it.
  kvtest::Partida p;
  QTemporaryDir pasta;
  kvtest::GuardaGlobal g1{PastaPrograma}, g2{TipoTef};
  kvtest::GuardaLogin login{QStringLiteral("ANA")};

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a database that
    // was not set up. PastaPrograma then points at the temporary folder, where a test can put its
    // own KelvorTef.ini.
    ASSERT_TRUE(p.iniciaDoModelo());
    PastaPrograma = pasta.path();
  }
  void terminal(const QString& numero) {
    // There is no where clause, so the number goes to each row of the workstation's settings
    // table. Call it before building the window: the D-TEF client already holds the terminal
    // number once the constructor returns.
    p.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set numeroterminal='") + numero +
              QStringLiteral("'"));
  }
  // A sale header table of that name on the connection: the twelve payment
  // lines and the forms of lines 2 to 12, made empty.
  static void criaCabecalhoTef(TZConnection* c, const QString& Nome) {
    QStringList colunas;
    for (int i = 1; i <= 12; ++i) colunas << QStringLiteral("Pagamento%1 double").arg(i);
    for (int i = 2; i <= 12; ++i) colunas << QStringLiteral("forma%1 varchar(30)").arg(i);
    ExecutaSql(QStringLiteral("drop table if exists ") + Nome, c);
    ExecutaSql(QStringLiteral("create table ") + Nome + QStringLiteral(" (") + colunas.join(u',') + u')', c);
  }
};

// A card line of the sale is a form whose card network is set in the sale's
// company's form (its own row, else the row of no company), never in another
// company's row of the same name.
TEST_F(TefJanelaRedes, CartoesDaVendaPelaFormaDaEmpresa) {
  // The table is made on the connection EscolheConexao picks, and the lambda below asks it again
  // with the same pair, so that the read finds the table where it was made.
  TZConnection* c = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  criaCabecalhoTef(c, QStringLiteral("cabtefempresa"));
  ExecutaSql(QStringLiteral("insert into cabtefempresa (Pagamento1,Pagamento2,Pagamento3,Pagamento4,forma2,forma3,"
                            "forma4) values (10,20,30,40,'ELO','AMEX','HIPER')"),
             c);
  // Rows of these names that the model database may bring would change which row wins, so they go
  // before the test's own are put in.
  p.executa("delete from formapag where descricao in ('ELO','AMEX','HIPER','DEBITO')");
  // For LOJA, DEBITO has a row in FILIAL alone and ELO falls back to the general row, whose
  // network is blank, so neither is a card; AMEX comes from the general row and HIPER from LOJA's
  // own. For FILIAL, DEBITO and ELO have their own rows, AMEX is general again, and HIPER falls
  // back to a blank network and is left out.
  p.executa("insert into formapag (descricao,empresa,TefRedeCartao) values ('ELO','FILIAL','REDE'),('ELO',null,''),"
            "('AMEX',null,'AMEX'),('HIPER','LOJA','HIPERCARD'),('HIPER',null,''),('DEBITO','FILIAL','REDE')");
  const auto cartoes = [](const QString& Empresa) {
    QStringList l;
    for (const CartaoTef& x :
         CartoesDaVendaTef(EscolheConexao(&KvDb->Local, &KvDb->Rede), &KvDb->Rede, QStringLiteral("cabtefempresa"),
                           QStringLiteral("CAIXA"), QStringLiteral("DEBITO"), Empresa))
      l << x.Forma + u'=' + QString::number(double(x.Valor));
    return l;
  };
  EXPECT_EQ(cartoes(QStringLiteral("LOJA")), (QStringList{"AMEX=30", "HIPER=40"}));
  EXPECT_EQ(cartoes(QStringLiteral("FILIAL")), (QStringList{"DEBITO=10", "ELO=20", "AMEX=30"}));
  ExecutaSql(QStringLiteral("drop table cabtefempresa"), c);
}

// Card lines of no amount are no card payment and reach no network: a card form
// the screen offers by default and left at 0,00, an amount that rounds to 0,00,
// a negative one; the cash line's form and the other lines keep their order.
TEST_F(TefJanelaRedes, CartoesSemValorNaoSaoCobrados) {
  TZConnection* c = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  criaCabecalhoTef(c, QStringLiteral("cabtefzero"));
  p.executa("delete from formapag where descricao in ('ELO','AMEX','HIPER','DEBITO','VISA')");
  // All five forms have a network and no company, so the amount alone decides whether a line is
  // charged.
  p.executa("insert into formapag (descricao,TefRedeCartao) values ('ELO','REDE'),('AMEX','AMEX'),"
            "('HIPER','HIPERCARD'),('DEBITO','REDE'),('VISA','REDE')");
  // In the second case 0.004 is above zero but rounds to 0,00, so a plain test for greater than
  // zero would let VISA through. In the third, -5 is dropped and the lines after it are still
  // read: ELO=40 and HIPER=12 remain.
  const struct {
    const char* caso;
    const char* valores;  // Pagamento1..Pagamento5 of DEBITO (the first form), VISA, ELO, AMEX, HIPER
    QStringList cobrados;
  } casos[] = {
      {"segunda forma padrão em 0,00", "0,0,40,0,0", {"ELO=40"}},
      {"menos de meio centavo", "0,0.004,40,0,0", {"ELO=40"}},
      {"negativo", "0,-5,40,0,12", {"ELO=40", "HIPER=12"}},
      {"primeira forma com valor", "15,30,0,0,0", {"DEBITO=15", "VISA=30"}},
      {"nenhum com valor", "0,0,0,0,0", {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // CartoesDaVendaTef must find one sale header in the table, so the row of the case before is
    // removed first.
    ExecutaSql(QStringLiteral("delete from cabtefzero"), c);
    ExecutaSql(QStringLiteral("insert into cabtefzero (Pagamento1,Pagamento2,Pagamento3,Pagamento4,Pagamento5,forma2,"
                              "forma3,forma4,forma5) values (%1,'VISA','ELO','AMEX','HIPER')")
                   .arg(QLatin1String(k.valores)),
               c);
    QStringList l;
    for (const CartaoTef& x : CartoesDaVendaTef(c, &KvDb->Rede, QStringLiteral("cabtefzero"), QStringLiteral("CAIXA"),
                                                QStringLiteral("DEBITO"), QStringLiteral("LOJA")))
      l << x.Forma + u'=' + QString::number(double(x.Valor));
    EXPECT_EQ(l, k.cobrados);
  }
  ExecutaSql(QStringLiteral("drop table cabtefzero"), c);
}

// The window's routines work in the till's session it is given: on that
// session's connection, where teftemp, the sale header, the forms of payment,
// the company and the settings table are temporary tables only it sees, as its
// workstation, its log rows naming its user, while the program is set the
// other way round.
TEST_F(TefJanelaRedes, RotinasSeguemASessaoDoCaixa) {
  // The program's own settings say 042 and the session's table will say 077, so a routine that
  // reads the wrong one gives itself away.
  terminal(QStringLiteral("042"));
  // A second connection with the same settings is a separate database session. Its temporary
  // tables are hidden from the other connections and go away when it disconnects.
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  QStringList colunas;
  for (int i = 1; i <= 12; ++i) colunas << QStringLiteral("Pagamento%1 double").arg(i);
  for (int i = 2; i <= 12; ++i) colunas << QStringLiteral("forma%1 varchar(30)").arg(i);
  // A temporary copy of a table in front of the shared one, on that connection
  // (teftemp made first where the database lacks it).
  RecriaTefTemp(&KvDb->Rede, QString());
  for (const char* t : {"teftemp", "formapag", "empresa"}) {
    // A table cannot be created like itself under its own name, so the copy is made as
    // teftemp_sombra, for example, and then renamed. From there on the plain name means the
    // temporary table on this connection and the shared one on the others.
    outra.ExecuteDirect(QStringLiteral("create temporary table %1_sombra like %1").arg(QLatin1String(t)));
    outra.ExecuteDirect(QStringLiteral("alter table %1_sombra rename to %1").arg(QLatin1String(t)));
  }
  // configgrl07 is given to the session by name below. The sale header is not: it is read through
  // caixa.TabelaBalcao, so the name cfbalcao07 has to agree with what CaixaTefDaSessao gives for
  // workstation 07.
  for (const QString& sql : QStringList{
           QStringLiteral("create temporary table configgrl07 like ") + TabelaConfigMaquina,
           QStringLiteral("create temporary table cfbalcao07 (") + colunas.join(u',') + u')',
           QStringLiteral("insert into configgrl07 (numeroterminal) values ('077')"),
           QStringLiteral("insert into cfbalcao07 (Pagamento1,Pagamento2,forma2) values (10,20,'ELO')"),
           QStringLiteral("insert into formapag (descricao,TefRedeCartao) values ('ELO','REDE'),('DEBITO','REDE')"),
           QStringLiteral("insert into empresa (descricao,fantasia,endereco,numero,cidade,cnpj) values "
                          "('LOJA','Casa da Outra','Rua B','7','Itu','11.222.333/0001-81')")})
    outra.ExecuteDirect(sql);
  // The log table is one per month, named from the database's clock: lg122026 in December 2026.
  // Earlier TEF confirmations are deleted so that the row read at the end is the one made here.
  const QString log = p.valor("select concat('lg', date_format(now(), '%m%Y'))");
  p.executa("delete from " + log + " where operacao like 'TEF CONFIRMA%'");
  // The session starts as a copy of the globals and is then changed field by field, so what is not
  // assigned, such as the user, still comes from the login. It has to be taken before
  // ProgramaAoContrario turns the globals round.
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Rede = sessao.Local = &outra;
  sessao.Maquina = QStringLiteral("07");
  sessao.TabelaConfig = QStringLiteral("configgrl07");
  sessao.Empresa = QStringLiteral("LOJA");
  const CaixaTef caixa = CaixaTefDaSessao(sessao);
  // Stays in force to the end of the test, so the calls below run with globals that disagree with
  // caixa. A routine that looks at a global instead of its arguments then gets another result.
  kvtest::ProgramaAoContrario contrario;
  TZConnection* estacao = ConexaoEstacaoTef(caixa);
  EXPECT_EQ(LeNumeroTerminalEstacaoTef(estacao, caixa.TabelaConfig), "077");
  const QList<CartaoTef> cartoes = CartoesDaVendaTef(estacao, caixa.Rede, caixa.TabelaBalcao, QStringLiteral("CAIXA"),
                                                     QStringLiteral("DEBITO"), caixa.Empresa);
  QStringList formas;
  for (const CartaoTef& c : cartoes) formas << c.Forma + u'=' + QString::number(double(c.Valor));
  EXPECT_EQ(formas, (QStringList{"DEBITO=10", "ELO=20"}));
  EXPECT_EQ(LeCabecalhoViaTef(caixa.Rede, caixa.Empresa).Fantasia, "Casa da Outra");
  RecriaTefTemp(estacao, caixa.Maquina);
  // Marks the last row before the confirmations. RotulaTefTemp gets the mark so as to label just
  // the rows that came after it.
  const qint64 antes = UltimoRecnoTefTemp(estacao, caixa.Maquina);
  TKvTEFDRespostas r;
  auto x = std::make_unique<TKvTEFDRespTXT>();
  x->Rede = QStringLiteral("REDE");
  x->NSU = QStringLiteral("NSU-07");
  x->Valor = Currency(10);
  r.push_back(std::move(x));
  RegistraConfirmacoesTef(estacao, caixa.Log, r, caixa.Maquina);
  // There are two cards but one confirmed answer. The labels go in order, so the single new row
  // takes DEBITO, the first, and ELO finds no row to go on.
  RotulaTefTemp(estacao, caixa.Maquina, antes, cartoes);
  EXPECT_EQ(UltimoRecnoTefTemp(estacao, caixa.Maquina), antes + 1);
  TZQuery q(&outra);
  // Read through outra, the connection that sees the temporary teftemp. The same name asked
  // through p below means the shared table, and its count of 0 shows that nothing leaked there.
  q.SQL.SetText(QStringLiteral("select concat(maquina,'|',numerodocumento,'|',formapagamento) from teftemp"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), "07|NSU-07|DEBITO");
  q.Close();
  EXPECT_EQ(p.valor("select count(*) from teftemp"), "0");
  EXPECT_EQ(p.linhas("select concat(usuario,'|',empresa) from " + log + " where operacao like 'TEF CONFIRMA%'"),
            QStringList{"Ana|LOJA"});
  outra.Disconnect();
}

TEST_F(TefJanelaRedes, MenuDoDTefPeloDialogoDeOpcoesEOTerminalDaEstacao) {
  terminal(QStringLiteral("042"));
  auto* j = new TTefNaoFiscal(CaixaTefDoPrograma(EmpresaLogada));
  auto* d = j->KvTEFD1.ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF);
  // d is used straight away and the handler is called by hand further on, so a missing client or
  // an unset handler must end the test here.
  ASSERT_TRUE(d && d->OnExibeMenu);
  EXPECT_EQ(d->NumeroTerminal, QStringLiteral("042"));
  // The window leaves this event unset, which is why starting D-TEF at the till is refused in the
  // next test.
  EXPECT_FALSE(d->OnObtemInformacao);
  j->Show();
  p.roteiro.janela({comoJanela<TTefNaoFiscalOpcoes>([j](TTefNaoFiscalOpcoes* o) {
                      ativaSemBloqueio(o);
                      EXPECT_FALSE(j->isVisible());  // the TEF window steps aside
                      EXPECT_EQ(o->pnlInformacao->text(), QStringLiteral("Selecione a operação desejada"));
                      EXPECT_EQ(o->ListBox1->count(), 3);
                    }),
                    tecla(Qt::Key_Down), tecla(Qt::Key_Down), pressiona(QStringLiteral("BitBtn1"))});
  // Both start at values the handler must change: -1 is no row, and voltar is true although OK was
  // pressed. The answer counts from 0, so two presses of Down give 2, the third item.
  int item = -1;
  bool voltar = true;
  d->OnExibeMenu(QStringLiteral("Selecione a operação desejada"),
                 {QStringLiteral("Cancelamento"), QStringLiteral("Consulta de Parcelas"), QStringLiteral("Reimpressão")},
                 item, voltar);
  EXPECT_EQ(item, 2);
  EXPECT_FALSE(voltar);
  EXPECT_TRUE(j->isVisible());
  // Cancelled: the answer stays as it was.
  p.roteiro.janela(pressiona(QStringLiteral("Cancelar")));
  item = -1;
  d->OnExibeMenu(QStringLiteral("Selecione"), {QStringLiteral("Cancelamento")}, item, voltar);
  EXPECT_EQ(item, -1);
  EXPECT_FALSE(voltar);
  j->Close();

  // With no number in the settings the window falls back to terminal 001. The number is taken when
  // the window is built, so a second window is needed to see it.
  terminal(QString());
  auto* j2 = new TTefNaoFiscal(CaixaTefDoPrograma(EmpresaLogada));
  EXPECT_EQ(j2->KvTEFD1.ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF)->NumeroTerminal, QStringLiteral("001"));
  j2->Close();
}

// The window gives D-TEF no card-kind answer: it refuses to start at the till,
// reported by the window.
TEST_F(TefJanelaRedes, DTefNoCaixaRecusaIniciarEAJanelaRelata) {
  // TipoTef has to be set before the call, which builds its own window and chooses the network
  // from it. g2 in the fixture guards the global.
  TipoTef = QStringLiteral("CliDTEF");
  kvtef::ExecutarTefAdministrativo();
  const QStringList t = p.roteiro.textos();
  ASSERT_EQ(t.size(), 1) << t.join('\n').toStdString();
  EXPECT_EQ(t[0], QStringLiteral("ANA, aconteceu um erro inesperado: \r\nEvento \"OnObtemInformacao\" não programado"));
}

TEST_F(TefJanelaRedes, BanesePedeAOperacaoPeloDialogo) {
  TipoTef = QStringLiteral("Banese");
  p.roteiro.janela({comoJanela<TTefNaoFiscalBaneseOpcoes>([](TTefNaoFiscalBaneseOpcoes* b) {
                      ativaSemBloqueio(b);
                      EXPECT_TRUE(b->RadioButton1->isChecked());
                    }),
                    pressiona(QStringLiteral("BitBtn1"))});
  // The dialog's script is already queued, since this call comes back only after the operator's
  // answer. Two messages follow in order: the reprint finds no answer file, then the window
  // reports that the administrative operation failed.
  kvtef::ExecutarTefAdministrativo();
  // Reprint chosen, with no earlier answer kept: nothing to print.
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"Não existe arquivo de resposta para imprimir",
                                             "ANA, Falha ao executar ADM!"}));
}

// V&SPague's menu (blank title, side text) and field: no retry button in either.
TEST_F(TefJanelaRedes, MenuECampoDoVeSPagueSemBotaoDeVoltar) {
  auto* j = new TTefNaoFiscal(CaixaTefDoPrograma(EmpresaLogada));
  auto* v = j->KvTEFD1.ClienteComo<TKvTEFDVeSPague>(gpVeSPague);
  ASSERT_TRUE(v && v->OnExibeMenu && v->OnObtemCampo);
  EXPECT_EQ(v->Aplicacao, QStringLiteral("Kv_TEFDDemo"));
  j->Show();
  p.roteiro.janela({comoJanela<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu* m) {
                      ativaSemBloqueio(m);
                      EXPECT_EQ(m->Panel1->text(), QStringLiteral("Escolha uma opção"));
                      EXPECT_FALSE(m->BitBtn3->isVisible());
                      EXPECT_TRUE(m->Memo1->isVisible());
                      EXPECT_EQ(m->Memo1->toPlainText(), QStringLiteral("2x de 50,00\n3x de 33,33"));
                    }),
                    tecla(Qt::Key_Down), tecla(Qt::Key_Return)});
  int item = -1;
  // A title of blanks counts as none, so the panel shows "Escolha uma opção". The side lines are
  // joined into the memo one per line, and the answer counts from 0: one Down gives 1.
  v->OnExibeMenu(QStringLiteral("  "), {QStringLiteral("2 parcelas"), QStringLiteral("3 parcelas")},
                 {QStringLiteral("2x de 50,00"), QStringLiteral("3x de 33,33")}, item);
  EXPECT_EQ(item, 1);
  // Cancelled: left as it was.
  p.roteiro.janela(tecla(Qt::Key_Escape));
  item = -1;
  v->OnExibeMenu(QStringLiteral("Parcelas"), {QStringLiteral("2 parcelas")}, {}, item);
  EXPECT_EQ(item, -1);

  p.roteiro.janela({comoJanela<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos* d) {
                      ativaSemBloqueio(d);
                      EXPECT_EQ(d->Caption(), QStringLiteral("Dados Digite o CPF"));
                      EXPECT_FALSE(d->BitBtn3->isVisible());
                      // The prompt becomes the caption after the word Dados. The field is emptied
                      // first so that the CPF typed is the whole answer; its dots and dash come
                      // back untouched.
                      d->Edit1->clear();
                    }),
                    digita(QStringLiteral("123.456.789-09")), tecla(Qt::Key_Return)});
  QString resposta;
  bool digitado = false;
  v->OnObtemCampo(QStringLiteral("Digite o CPF"), QStringLiteral("999.999.999-99"), QLatin1Char('X'), resposta, digitado);
  EXPECT_TRUE(digitado);
  EXPECT_EQ(resposta, QStringLiteral("123.456.789-09"));
  EXPECT_TRUE(j->isVisible());
  j->Close();
}

// A card sale through the test V&SPague service, its collection dialogue answered in
// the window's dialogs by keys.
TEST_F(TefJanelaRedes, VendaVeSPaguePelosDialogosDaJanela) {
  const QString pastaServico = pasta.filePath(QStringLiteral("servico"));
  kvtest::ServicoVeSPagueTeste sv(pastaServico);
  sv.Inicia();
  TipoTef = QStringLiteral("VeSPague");
  // A made-up clock, captured by reference in the preparation below. It has to outlive the
  // window's use of it, and so the preparation is cleared before the test returns.
  QDateTime relogio(QDate(2026, 12, 14), QTime(9, 0));
  const int porta = sv.Porta();
  kvtef::DefinePreparoJanelaTef([&relogio, porta](TKvTEFD& t) {
    t.DefineEsperaSleep(10);
    auto dorme = t.Dorme;
    // Each wait moves the made-up clock by its full length but takes about 1 ms of real time:
    // Dorme(500) adds half a second at once. The earlier Dorme is kept and called, so that the
    // service still gets real time to answer over its socket.
    t.Dorme = [&relogio, dorme](int ms) {
      relogio = relogio.addMSecs(ms);
      dorme(1);
    };
    t.Relogio = [&relogio] { return relogio; };
    auto* c = t.ClienteComo<TKvTEFDVeSPague>(gpVeSPague);
    c->EnderecoIP = QStringLiteral("127.0.0.1");
    c->Porta = QString::number(porta);
  });
  // Empties this workstation's rows, so that the document number read at the end belongs to this
  // sale.
  RecriaTefTemp(EscolheConexao(&KvDb->Local, &KvDb->Rede), NumeroMaquina);
  auto* j = new TTefNaoFiscal(CaixaTefDoPrograma(EmpresaLogada));
  j->Cupom.Total = Currency(150.5);
  j->Show();
  ASSERT_TRUE(j->InicializarTefConfigurado()) << p.roteiro.textos().join('\n').toStdString();
  // The answers are queued in the order the service asks: the card menu, the number of
  // instalments, then the question about the amount. CRT blocks through all of them, so they must
  // be ready before it is called.
  p.roteiro.janela({comoJanela<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu* m) {
                      ativaSemBloqueio(m);
                      EXPECT_FALSE(m->BitBtn3->isVisible());
                    }),
                    tecla(Qt::Key_Return)});  // credit
  p.roteiro.janela({comoJanela<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos* d) {
                      ativaSemBloqueio(d);
                      d->Edit1->clear();
                    }),
                    digita(QStringLiteral("3")), tecla(Qt::Key_Return)});  // instalments
  p.roteiro.responde(QStringLiteral("SIM"));  // the amount
  ASSERT_TRUE(j->KvTEFD1.CRT(Currency(150.5), QStringLiteral("VISA"))) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_TRUE(j->Cupom.ComprovanteFechado);
  // The service's own book is compared with the till's side: 150,50 is recorded as 15050 cents in
  // 3 instalments, and the NSU in the book must be the document number in teftemp.
  const auto l = kvtest::ServicoVeSPagueTeste::Livro(pastaServico);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Centavos, 15050);
  EXPECT_EQ(l[0].Estado, QStringLiteral("0"));
  EXPECT_EQ(l[0].Parcelas, 3);
  EXPECT_EQ(p.valor(QStringLiteral("select numerodocumento from teftemp")), l[0].NSU);
  j->Close();
  // The preparation is global and holds references to this test's clock. Left in place, the next
  // window built would use a variable that no longer exists.
  kvtef::DefinePreparoJanelaTef({});
  sv.Para();
}

// A card sale through the SiTef test library, the menus and the capture answered in
// the window's dialogs by keys, the amount confirmed in the question box.
TEST_F(TefJanelaRedes, VendaCliSiTefPelosDialogosDaJanela) {
  const QString pastaLib = pasta.filePath(QStringLiteral("clisitef"));
  QDir().mkpath(pastaLib);
  // The test library takes its working folder from the environment, so this is set before the
  // window loads it, and removed at the end so that it does not reach later tests.
  qputenv("KV_CLISITEF_TESTE_PASTA", QFile::encodeName(pastaLib));
  {
    // The inner block is there for its end: QSettings writes the file when it is destroyed, so the
    // settings are on disk before the window is built and reads them. The library's full path is
    // split into folder and name, the two keys stored.
    QSettings ini(pasta.filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
    const QFileInfo lib(QStringLiteral(KV_CLISITEF_BIBLIOTECA));
    ini.setValue(QStringLiteral("CliSiTef/PastaBiblioteca"), lib.absolutePath());
    ini.setValue(QStringLiteral("CliSiTef/NomeBiblioteca"), lib.fileName());
  }
  TipoTef = QStringLiteral("CliSiTef");
  QDateTime relogio(QDate(2026, 12, 14), QTime(9, 0));
  kvtef::DefinePreparoJanelaTef([&relogio](TKvTEFD& t) {
    t.DefineEsperaSleep(10);
    // Here a wait only moves the clock, with no real pause: the library is called within this
    // process, so there is no outside service to give time to.
    t.Dorme = [&relogio](int ms) { relogio = relogio.addMSecs(ms); };
    t.Relogio = [&relogio] { return relogio; };
  });
  RecriaTefTemp(EscolheConexao(&KvDb->Local, &KvDb->Rede), NumeroMaquina);
  // Filled from inside the dialogs' steps and compared after the sale, which checks the titles and
  // also the order in which the two dialogs came.
  QStringList titulos;
  auto* j = new TTefNaoFiscal(CaixaTefDoPrograma(EmpresaLogada));
  j->Cupom.Total = Currency(123.45);
  j->Show();
  ASSERT_TRUE(j->InicializarTefConfigurado()) << p.roteiro.textos().join('\n').toStdString();
  p.roteiro.janela({comoJanela<TTefNaoFiscalMenu>([&](TTefNaoFiscalMenu* m) {
                      ativaSemBloqueio(m);
                      titulos << m->Panel1->text();
                      EXPECT_EQ(m->ListBox1->count(), 4);
                      // The retry button shows for SiTef, while the V&SPague menu hides it: the
                      // window sets it according to the network that asks.
                      EXPECT_TRUE(m->BitBtn3->isVisible());
                    }),
                    tecla(Qt::Key_Return)});  // 1: credit
  // A second menu follows the first. One Down from row 0 picks its second item.
  p.roteiro.janela({tecla(Qt::Key_Down), tecla(Qt::Key_Return)});  // 2: by the establishment
  p.roteiro.janela({comoJanela<TTefNaoFiscalDadosDiversos>([&](TTefNaoFiscalDadosDiversos* d) {
                      ativaSemBloqueio(d);
                      titulos << d->Caption();
                      // The limit comes from the library's request: two characters, so up to 99
                      // instalments can be typed.
                      EXPECT_EQ(d->TamanhoMaximo, 2);
                      d->Edit1->clear();
                    }),
                    digita(QStringLiteral("3")), tecla(Qt::Key_Return)});
  p.roteiro.responde(QStringLiteral("SIM"));  // the amount
  ASSERT_TRUE(j->KvTEFD1.CRT(Currency(123.45), QStringLiteral("VISA"), QStringLiteral("4242")))
      << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(titulos, (QStringList{"Venda com cartão", "Dados Número de parcelas"}));
  EXPECT_TRUE(j->Cupom.ComprovanteFechado);
  QFile f(QDir(pastaLib).filePath(QStringLiteral("transacoes.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The library's file keeps the amount in cents, 123,45 as 12345, and the state shows that the
  // sale was confirmed, not merely approved. The single row in teftemp is the till's side of it.
  EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("12345 confirmada")));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from teftemp")), QStringLiteral("1"));
  j->Close();
  kvtef::DefinePreparoJanelaTef({});
  qunsetenv("KV_CLISITEF_TESTE_PASTA");
}

// In cloud mode the workstations share teftemp: each empties, counts and labels
// only its own rows, and writes its number on the rows it confirms.
TEST(TefTempCompartilhada, CadaEstacaoSoComSuasLinhas) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  TZConnection* c = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  RecriaTefTemp(c, QStringLiteral("b2"));
  // Another workstation's payment in progress.
  p.executa("insert into teftemp (valor,formapagamento,rede,numerodocumento,maquina) values "
            "(10,'REDE','REDE','NSU-B1','b2')");
  // Emptying for a1 must leave the payment b2 has in progress, hence the count of 1 and not 0.
  RecriaTefTemp(c, QStringLiteral("a1"));
  EXPECT_EQ(p.valor("select count(*) from teftemp"), "1");
  const qint64 antes = UltimoRecnoTefTemp(c, QStringLiteral("a1"));
  // The row of b2 is already in the table, yet a1 gets 0: the last number is looked up among its
  // own rows, and 0 means that there are none.
  EXPECT_EQ(antes, 0);
  TKvTEFDRespostas r;
  for (const char* nsu : {"NSU-A1", "NSU-A2"}) {
    auto x = std::make_unique<TKvTEFDRespTXT>();
    x->Rede = QStringLiteral("REDE");
    x->NSU = QString::fromLatin1(nsu);
    x->Valor = Currency(5);
    r.push_back(std::move(x));
  }
  RegistraConfirmacoesTef(c, AutorLog{}, r, QStringLiteral("a1"));
  // The other workstation confirms one too, between this one's rows and its labels.
  p.executa("insert into teftemp (valor,formapagamento,rede,numerodocumento,maquina) values "
            "(10,'REDE','REDE','NSU-B2','b2')");
  // By now the rows are NSU-B1, NSU-A1, NSU-A2, NSU-B2. The labels VISA and MASTER go in order to
  // a1's rows after the mark, so NSU-B2 keeps REDE although it is newer than the mark too.
  // Labelling by position alone would put a label on another workstation's payment.
  RotulaTefTemp(c, QStringLiteral("a1"), antes,
                {{QStringLiteral("VISA"), Currency(5)}, {QStringLiteral("MASTER"), Currency(5)}});
  EXPECT_EQ(p.linhas("select concat(maquina,'|',numerodocumento,'|',formapagamento) from teftemp order by recno"),
            (QStringList{"b2|NSU-B1|REDE", "a1|NSU-A1|VISA", "a1|NSU-A2|MASTER", "b2|NSU-B2|REDE"}));
  EXPECT_GT(UltimoRecnoTefTemp(c, QStringLiteral("a1")), antes);
  // Emptying again at the end takes away both labelled rows of a1 and leaves the two of b2, the
  // older and the newer.
  RecriaTefTemp(c, QStringLiteral("a1"));
  EXPECT_EQ(p.linhas("select numerodocumento from teftemp order by recno"), (QStringList{"NSU-B1", "NSU-B2"}));
}

}  // namespace
