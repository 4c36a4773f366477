// The header of a new document as a clerk fills it on the movement screen, with
// the real message windows: a refusal of its save, met on entering the items,
// is shown once, whichever way it is dismissed, and leaves the clerk in the
// field it names, free to type it; a nature typed and looked up is the one the
// lookup keeps; and the customer chosen in the customer window right after
// Incluir is the one the header keeps.
#include <QApplication>
#include <QTest>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/DisPlay.h"
#include "common/gui/F3Sql.h"
#include "customers/gui/VidaCliente.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovTeclas.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvTelasReaisTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CabecalhoTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    for (const char* t : {"estoque", "empresa", "natureza", "vendedor"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
    p.executa("insert into cliente (id_cliente,fantasia,nome,ativo) values (5,'JOSE','JOSE','S')");
    p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    p.executa("insert into vendedor (apelido,nome) values ('PEDRO','PEDRO')");
    InstalaOperacoesMovimento();
    DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                            QString& Escolhida) { Escolhida = QStringLiteral("LOJA"); });
  }
  void TearDown() override {
    for (const char* b : {"BtIncluir", "BtExcluir", "BtGravar", "BtCancelar"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineChamaClienteMovimento({});
    DefineEscolheEmpresa({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList Direitos() { return {"vendaver", "VendaIncluir", "vendaalterar", "NaturezaAltera"}; }
  static void coluna(TDBGrid* g, const QString& Campo) {
    const QList<TColumn*> v = g->ColunasVisiveis();
    for (int i = 0; i < v.size(); ++i)
      if (v[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) g->SetSelectedIndex(i);
  }
  static bool focoEm(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
};

// Each refusal of the header's save, met as the clerk clicks into the items:
// one message, dismissed with the OK button, Enter or Esc, and not again when
// the items are entered once more with the header as it was; the focus on the
// field it names; the clerk fills that field as the screen lets him (typed, or
// through its lookup), and the next click into the items stores the header.
TEST_F(CabecalhoTelaTest, CadaRecusaDoCabecalhoApareceUmaVezENoCampoQueNomeia) {
  enum class Fecha { Ok, Enter, Esc };
  using Preenche = std::function<void(RoteiroDialogos&)>;
  const Preenche digitaNatureza = [](RoteiroDialogos&) {
    digitaPeloTeclado(QStringLiteral("5102"));
    teclaPeloTeclado(Qt::Key_Tab);
  };
  // A nature the user may not type (grey without its right) comes from its lookup.
  const Preenche consultaNatureza = [](RoteiroDialogos& r) {
    r.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->EditF2->text(), ""); }), digita("5102"),
              tecla(Qt::Key_Return)});
    teclaPeloTeclado(Qt::Key_F3);
  };
  // The customer, from the customer window (F3 on his cell).
  const Preenche escolheCliente = [](RoteiroDialogos& r) {
    r.janela({comoJanela<TVidaCliente>([](TVidaCliente* v) {
                QCoreApplication::processEvents();
                v->DbgCliente->setFocus();
              }),
              tecla(Qt::Key_Return),    // the account
              tecla(Qt::Key_Return)});  // the choice
    teclaPeloTeclado(Qt::Key_F3);
  };
  struct Caso {
    const char* Nome;
    bool AlteraNatureza;  // the user's right to type the nature
    std::function<void(TZQuery&)> Prepara;
    const char* Texto;   // part of the refusal
    const char* Coluna;  // the grid's column it names
    Preenche Preenchimento;
  };
  const auto cliente = [](TZQuery& v) { v.FieldByName("cliente")->SetAsString("JOSE"); };
  const Caso casos[] = {
      {"natureza em branco", true, cliente, "a natureza não pode ficar em branco", "natureza", digitaNatureza},
      {"natureza em branco, sem o direito de digitá-la", false, cliente, "a natureza não pode ficar em branco",
       "natureza", consultaNatureza},
      {"natureza que não existe", true,
       [](TZQuery& v) {
         v.FieldByName("cliente")->SetAsString("JOSE");
         v.FieldByName("natureza")->SetAsString("9999");
       },
       "Natureza da Operação não existe", "natureza", digitaNatureza},
      {"cliente em branco", true, [](TZQuery& v) { v.FieldByName("natureza")->SetAsString("5102"); },
       "nome do Cliente não pode ficar em branco", "nomecliente", escolheCliente},
  };
  GuardaTelasReais reais;
  int n = 0;
  for (const Caso& c : casos) {
    for (Fecha fecha : {Fecha::Ok, Fecha::Enter, Fecha::Esc}) {
      SCOPED_TRACE(std::string(c.Nome) + " / " + std::to_string(int(fecha)));
      QStringList direitos = Direitos();
      if (!c.AlteraNatureza) direitos.removeAll(QStringLiteral("NaturezaAltera"));
      SessaoMovimento s = sessao(direitos);
      s.Config.cfopobrigatorio = true;
      TEstoqueSaida tela(s);
      tela.Show();
      tela.activateWindow();
      QStringList mensagens;
      {
        RoteiroDialogos r(true);
        clica(tela.BtIncluir);
        ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
        c.Prepara(tela.Arq->Venda);
        r.janela({comoJanela<TDisplayKelvor>([&](TDisplayKelvor* d) { mensagens << d->Lb->text(); }),
                  fecha == Fecha::Ok      ? Acao([](QObject* j) { clicaPelaTela(static_cast<TDisplayKelvor*>(j)->BtOk); })
                  : fecha == Fecha::Enter ? tecla(Qt::Key_Return)
                                          : tecla(Qt::Key_Escape)});
        clicaPelaTela(tela.DbgVendaDetalhe);
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        // The items entered again before the field is filled.
        clicaPelaTela(tela.DbgVendaDetalhe);
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(r.falhas().isEmpty()) << r.tomaFalhas().join('\n').toStdString();
      }
      ASSERT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
      EXPECT_TRUE(mensagens.first().contains(QString::fromUtf8(c.Texto))) << mensagens.first().toStdString();
      EXPECT_EQ(QApplication::activeWindow(), &tela);
      EXPECT_TRUE(focoEm(tela.DbgVenda));
      EXPECT_EQ(tela.ColunaSelecionada("DbgVenda").toLower(), QString::fromLatin1(c.Coluna));
      EXPECT_EQ(tela.Arq->Venda.State(), dsInsert);
      // The clerk fills the field, and the items then store the header.
      {
        RoteiroDialogos r(true);
        c.Preenchimento(r);
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.Arq->Venda.State(), dsInsert);
        EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString() + u'|' +
                      tela.Arq->Venda.FieldByName("natureza")->AsString(),
                  "JOSE|5102");
        clicaPelaTela(tela.DbgVendaDetalhe);
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(r.falhas().isEmpty()) << r.tomaFalhas().join('\n').toStdString();
        EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join('|').toStdString();
      }
      ++n;
      EXPECT_EQ(p.valor("select count(*) from venda"), QString::number(n));
      EXPECT_EQ(p.valor("select concat_ws('|',cliente,natureza) from venda order by recno desc limit 1"), "JOSE|5102");
    }
  }
}

// A code typed in its cell and looked up with F3 (the header's nature of a
// sale, an item's tax situation of a purchase): the lookup searches the code
// typed and stands on it, and Enter keeps it, whatever code it lists first.
TEST_F(CabecalhoTelaTest, CodigoDigitadoNaCelulaEOQueAConsultaGuarda) {
  p.executa("insert into natureza (codigo,descricao) values ('1102','COMPRA'),('5405','VENDA ST')");
  p.executa("delete from tributo");
  p.executa("insert into tributo (empresa,codigo,descricao) values ('LOJA','000','TRIBUTADA'),('LOJA','020','REDUCAO'),"
            "('LOJA','060','ST')");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PARAFUSO',10,10,'UN','S')");
  struct Caso {
    const char* Tipo;
    QStringList Direitos;
    const char* Grade;
    const char* Coluna;
    const char* Digitado;
  };
  const Caso casos[] = {
      {"1", Direitos(), "DbgVenda", "natureza", "5102"},
      {"2", {"compraver", "compraalterar", "compravalor"}, "DbgVendaDetalhe", "sittrib", "060"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Coluna);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    const QString numero = QString::fromLatin1(c.Tipo) == u"1" ? "VN-00000001/a0" : "CP-00000001/a0";
    cabecalho("venda", numero, c.Tipo, "JOSE", 10, "data=curdate(),natureza='1102'");
    item("vendadet", numero, "A", 10, QString::fromLatin1(c.Tipo));
    p.executa("update vendadet set sittrib='000'");
    TEstoqueSaida tela(sessao(c.Direitos));
    tela.Show();
    tela.activateWindow();
    QTest::qWaitForWindowActive(&tela);
    auto* grade = tela.findChild<TDBGrid*>(QString::fromLatin1(c.Grade));
    ASSERT_TRUE(grade);
    TDataSet* d = grade->DataSet();
    grade->setFocus();
    coluna(grade, QString::fromLatin1(c.Coluna));
    ASSERT_EQ(tela.ColunaSelecionada(QString::fromLatin1(c.Grade)).toLower(), c.Coluna);
    QString caixa, linha;
    p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                        caixa = j->EditF2->text();
                        linha = j->Query.FieldByName("codigo")->AsString();
                      }),
                      tecla(Qt::Key_Return)});
    digitaPeloTeclado(QString::fromLatin1(c.Digitado));
    teclaPeloTeclado(Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixa, c.Digitado);
    EXPECT_EQ(linha, c.Digitado);
    EXPECT_EQ(d->FieldByName(QString::fromLatin1(c.Coluna))->AsString(), c.Digitado);
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.tomaFalhas().join('\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
    p.roteiro.limpa();
    if (d->State() != dsBrowse) d->Cancel();
  }
}

// Incluir, then the customer window opened from the client's cell: the customer
// chosen there is the new header's, and the header is stored with him.
TEST_F(CabecalhoTelaTest, ClienteEscolhidoLogoAposIncluirFicaNoCabecalho) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (id_cliente,fantasia,nome,ativo) values (7,'MARIA','MARIA','S')");
  TEstoqueSaida tela(sessao(Direitos()));
  tela.Show();
  tela.activateWindow();
  QTest::qWaitForWindowActive(&tela);
  clica(tela.BtIncluir);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  coluna(tela.DbgVenda, "nomecliente");
  p.roteiro.janela({comoJanela<TVidaCliente>([](TVidaCliente* v) {
                      QCoreApplication::processEvents();
                      v->DbgCliente->setFocus();
                    }),
                    tecla(Qt::Key_Return),    // the account
                    tecla(Qt::Key_Return)});  // the choice
  teclaPeloTeclado(Qt::Key_F3);
  QCoreApplication::processEvents();
  EXPECT_EQ(tela.Arq->Venda.FieldByName("cliente")->AsString(), "MARIA");
  clica(tela.BtGravar);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.valor("select concat(cliente,'|',id_cliente) from venda"), "MARIA|7");
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.tomaFalhas().join('\n').toStdString();
}

}  // namespace
}  // namespace kvtest
