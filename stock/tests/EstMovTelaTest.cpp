// The movement documents screen driven as a clerk does: opened with the types
// his rights offer, on a document a caller hands it, one at a time, giving back
// the window it came from; its buttons through the button-right service, those
// whose work is not installed disabled; the percentage discount typed in.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/core/KvIcones.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// The buttons whose work comes with the later parts of the screen.
const QStringList& botoesDeTrabalho() {
  static const QStringList b{"BtIncluir",  "BtExcluir",   "BtGravar",    "BtCancelar",     "BtHistorico",
                             "PreviewGeral", "BtImprimir", "BtConverter", "BtCancelaVenda", "BtComoPagar",
                             "BtSerie",    "BtKit",       "BtBoleto",    "BtNfe",          "BtNfc",
                             "BtRecPagRecibo", "BtVidro", "FiltroOn"};
  return b;
}

class EstMovTelaTest : public EstMovTeste {
protected:
  void TearDown() override {
    for (const QString& b : botoesDeTrabalho()) DefineAcaoMovimento(b, {});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList tipos(const TEstoqueSaida& t) {
    QStringList r;
    for (int i = 0; i < t.CbTipo->count(); ++i) r << t.CbTipo->itemText(i);
    return r;
  }
  static QStringList numeros(TEstoqueSaida& t) {
    QStringList r;
    for (t.Arq->Venda.First(); !t.Arq->Venda.Eof(); t.Arq->Venda.Next())
      r << t.Arq->Venda.FieldByName(QStringLiteral("Numero"))->AsString();
    t.Arq->Venda.First();
    return r;
  }
};

TEST_F(EstMovTelaTest, TiposPelosDireitosEONomeDoUsuario) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "PE-00000001/a0", "P", "JOSE", 10);
  const struct {
    QStringList Direitos;
    const char* Modulo;
    QStringList Tipos;
    const char* Escolhido;
    const char* Legenda;
  } casos[] = {
      {{"vendaver"}, "KELVOR CAIXA", {"Venda"}, "Venda",
       "Venda de Produtos (Qtde Itens=0) (Total 1 registros use filtro)"},
      {{"perdaver"}, "KELVOR CAIXA", {"Perdas"}, "Perdas", "Perda (Qtde Itens=0) (Total 1 registros use filtro)"},
      {{}, "KELVOR CAIXA", {}, "", " (Qtde Itens=0) (Total 0 registros use filtro)"},
      {{"osver", "pedidover", "TesteVer"}, kModuloNuvem, {"Adesão", "Desenvolvimento", "Teste"}, "Adesão",
       "Ordem de Serviço (Qtde Itens=0) (Total 0 registros use filtro)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Escolhido);
    SessaoMovimento s = sessao(c.Direitos);
    s.Base.Modulo = QString::fromLatin1(c.Modulo);
    TEstoqueSaida tela(s);
    tela.Show();
    EXPECT_EQ(tipos(tela), c.Tipos);
    EXPECT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(c.Escolhido));
    EXPECT_EQ(tela.Caption(), QString::fromUtf8(c.Legenda));
    EXPECT_EQ(tela.NomeUsuarioMovimento->toPlainText(), "A\nn\na");
    EXPECT_EQ(QApplication::activeWindow(), &tela);
  }
}

TEST_F(EstMovTelaTest, BotoesPeloDireitoEOsSemTrabalhoDesabilitados) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  {
    // No work installed: disabled whatever the rights, without the no-right mark.
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "VendaExcluir"}));
    tela.Show();
    EXPECT_TRUE(tela.BtIncluir->isVisible());
    EXPECT_FALSE(tela.BtIncluir->isEnabled());
    EXPECT_FALSE(tela.BtIncluir->toolTip().endsWith(MarcaSemDireito));
    EXPECT_TRUE(tela.BtHelp->isEnabled());
  }
  for (const QString& b : botoesDeTrabalho()) DefineAcaoMovimento(b, [](TEstoqueSaida&) {});
  {
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendacancelar", "movimentolancarpagamento"}));
    tela.Show();
    EXPECT_TRUE(tela.BtIncluir->isEnabled());
    EXPECT_FALSE(tela.BtExcluir->isEnabled());
    EXPECT_TRUE(tela.BtExcluir->toolTip().endsWith(MarcaSemDireito));
    EXPECT_FALSE(tela.BtExcluir->Picture3.isNull());
    EXPECT_TRUE(tela.BtCancelaVenda->isVisible());
    EXPECT_TRUE(tela.BtCancelaVenda->isEnabled());
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Venda");
    EXPECT_TRUE(tela.BtComoPagar->isEnabled());
    // The real buttons agree with the rules' account of them.
    const QMap<QString, EstadoControle> regras =
        AplicaAcoes(tela.TipoAtual().Acoes, [&tela](const QString& d) { return tela.Sessao().TemDireito(d); });
    for (const QString& b : botoesDeTrabalho()) {
      auto* w = tela.findChild<TImageGen*>(b);
      if (!regras.contains(b)) continue;
      EXPECT_EQ(w->isEnabled(), regras[b].Habilitado) << b.toStdString();
      EXPECT_EQ(kv::Visivel(w), regras[b].Visivel) << b.toStdString();
    }
  }
}

TEST_F(EstMovTelaTest, NumeroEntregueEscolheOTipo) {
  const QString os = cabecalho("os", "OS-00000001/a0", "0", "JOSE", 10);
  cabecalho("os", "OS-00000002/a0", "0", "MARIA", 20);
  const QString orc = cabecalho("os", "OR-00000001/OS-1", "3", "JOSE", 10);
  const struct {
    const char* Numero;
    QString Recno;
    QStringList Tipos;
    QStringList Lista;
  } casos[] = {{"OS-00000001/a0", os, {"Ordem de Serviço"}, {"OS-00000001/a0"}},
               {"EX-00000001/a0", "1", {}, {}},
               {"OR-00000001/OS-1", orc, {"Orçamento"}, {"OR-00000001/OS-1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    PresetsMovimento p;
    p.Numero = QString::fromLatin1(c.Numero);
    p.Recno = c.Recno;
    const SessaoMovimento s = sessao({"vendaver", "osver", "orcamentover"});
    this->p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                              EXPECT_EQ(tipos(*t), c.Tipos);
                              EXPECT_EQ(numeros(*t), c.Lista);
                              EXPECT_EQ(QApplication::activeWindow(), t);
                            }),
                            tecla(Qt::Key_Escape)});
    AbreMovimentoEstoqueModal(p, nullptr, &s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MovimentoEstoqueAberto(), nullptr);
  }
}

TEST_F(EstMovTelaTest, TelaDaNFCeListaSoAVendaComOFiltroTravado) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 20);
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  PresetsMovimento p;
  p.Documento = QStringLiteral("VN-00000002/a0");
  p.Tipos = QStringList{QStringLiteral("Venda")};
  p.Modelo = QStringLiteral("Venda");
  const SessaoMovimento s = sessao({"vendaver", "compraver"});
  this->p.roteiro.janela({comoJanela<TEstoqueSaida>([](TEstoqueSaida* t) {
                            EXPECT_EQ(tipos(*t), QStringList{"Venda"});
                            EXPECT_EQ(numeros(*t), QStringList{"VN-00000002/a0"});
                            EXPECT_TRUE(t->FiltroOn->isVisible());
                            EXPECT_FALSE(t->FiltroOn->isEnabled());
                            EXPECT_TRUE(t->FiltroOn->toolTip().endsWith(MarcaSemDireito));
                            EXPECT_TRUE(t->Caption().startsWith("Venda de Produtos (Qtde Itens=0) (Total 1 "));
                          }),
                          tecla(Qt::Key_Escape)});
  AbreMovimentoEstoqueModal(p, nullptr, &s);
}

TEST_F(EstMovTelaTest, UmaTelaPorVezEOChamadorDeVolta) {
  QWidget chamador;
  chamador.show();
  auto* primeira = AbreMovimentoEstoque(&chamador);
  ASSERT_NE(primeira, nullptr);
  EXPECT_TRUE(chamador.isMinimized());
  EXPECT_EQ(AbreMovimentoEstoque(&chamador), primeira);
  EXPECT_EQ(MovimentoEstoqueAberto(), primeira);
  // Another caller closes the open one before its own, modal.
  p.roteiro.janela({comoJanela<TEstoqueSaida>([primeira](TEstoqueSaida* t) {
                      EXPECT_NE(t, primeira);
                      EXPECT_EQ(MovimentoEstoqueAberto(), t);
                    }),
                    tecla(Qt::Key_Escape)});
  AbreMovimentoEstoqueModal();
  // The screen that closed gave back the window that opened it, maximised.
  EXPECT_FALSE(chamador.isMinimized());
  EXPECT_TRUE(chamador.isMaximized());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(MovimentoEstoqueAberto(), nullptr);
}

TEST_F(EstMovTelaTest, DescontoPercentualDigitado) {
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100);
  item("vendadet", "VN-00000001/a0", "A", 80);
  item("vendadet", "VN-00000001/a0", "B", 20, "R");
  TEstoqueSaida tela(sessao({"vendaver"}));
  tela.Show();
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "0,00");
  tela.EdDescontoPercentual->setFocus();
  tela.EdDescontoPercentual->selectAll();
  QTest::keyClicks(tela.EdDescontoPercentual, QStringLiteral("10"));
  QTest::keyClick(tela.EdDescontoPercentual, Qt::Key_Tab);
  EXPECT_EQ(valor("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda where recno=" +
                  recno),
            "8|72");
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "10,00");
  EXPECT_EQ(tela.DbDescontoTotal->text(), "8,00");
  // With a payment the discount stays, and the message names the document.
  financeiro("recpag", "VN-00000001/a0-1", "JOSE", 2, 72);
  tela.Arq->ScrollVenda();
  tela.EdDescontoPercentual->setFocus();
  tela.EdDescontoPercentual->selectAll();
  QTest::keyClicks(tela.EdDescontoPercentual, QStringLiteral("50"));
  QTest::keyClick(tela.EdDescontoPercentual, Qt::Key_Tab);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains("referentes a [VN-00000001/a0] no módulo financeiro."));
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "10,00");
  EXPECT_EQ(tela.focusWidget(), tela.DbgVenda);
  EXPECT_EQ(valor("select cast(descontototal as double) from venda where recno=" + recno), "8");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

}  // namespace
}  // namespace kvtest
