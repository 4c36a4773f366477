// The till's NFC-e management window driven as the cashier would, on the test
// server and the local test authority: opened from the pending notice it shows
// its contingency panel with the company's counters and hands the batch its
// request; closing clears the running-batch flag. The list of the last sale is
// filtered (a client with an apostrophe found as typed) and sorted by a column
// keeping the selected row; the last sale's note is reprinted and cancelled, and
// without a last sale both buttons only tell.
#include <gtest/gtest.h>

#include <algorithm>

#include <QHeaderView>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "db/CriadorTabelas.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCeCancelamento.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kvtest::nfce;
using namespace kv::teste;

namespace {

TEST(MenuNFCeRegras, OrdemPelaColunaETextosDosContadores) {
  EXPECT_TRUE(nfcemenu::SqlOrdenado(QString(), 2).endsWith(QStringLiteral(" from danfe order by danfe.recno desc")));
  const std::pair<int, const char*> colunas[] = {{0, "numero"}, {1, "notafiscal"},  {2, "cliente"}, {3, "recno"},
                                                 {4, "recno"},  {5, "autorizacao"}, {9, "recno"}};
  for (const auto& [coluna, campo] : colunas)
    EXPECT_TRUE(nfcemenu::SqlOrdenado(QStringLiteral(" where danfe.tiponfcnfe='NFC'"), coluna)
                    .endsWith(QStringLiteral(" where danfe.tiponfcnfe='NFC' order by danfe.") + QLatin1String(campo) +
                              QStringLiteral(" desc")))
        << coluna;
  EXPECT_EQ(nfcemenu::TextosSituacoes({2, 1, 3, 0}),
            (QStringList{"Contingência 2", "Pendente de Autorização 1", "Emitida 3", "Cancelada 0"}));
}

class MenuNFCe : public NFCe {
protected:
  void SetUp() override {
    NFCe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    ultimaVenda(QString());
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    const QString visiveis = NomeTabelaMaquina(QStringLiteral("tempempresav"));
    ExecutaSql(QStringLiteral("delete from ") + visiveis, tmp);
    ExecutaSql(QStringLiteral("insert into ") + visiveis + QStringLiteral(" (descricao) values ('LOJA'),('FILIAL')"),
               tmp);
  }
  void TearDown() override {
    nfcemenu::DefineEnvioContingenciaMenu({});
    NFCe::TearDown();
  }
  // The workstation's last sale, where the menu reads it.
  static void ultimaVenda(const QString& Numero) {
    ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ultimavenda=") +
                    EntreAspas(Numero));
  }
  // A register row of a movement, without a note behind it.
  void registro(const QString& numero, const QString& cliente, const QString& autorizacao,
                const QString& empresa = QStringLiteral("LOJA"), const QString& tipo = QStringLiteral("NFC")) {
    p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe) values "
                             "(%1,%2,'1',%3,%4,%5)")
                  .arg(EntreAspas(empresa), EntreAspas(numero), EntreAspas(cliente), EntreAspas(autorizacao),
                       EntreAspas(tipo)));
  }

  kvtest::GuardaEmpresa empresa_;
};

TEST_F(MenuNFCe, PendenteAbreContingenciaComContadoresEFecharLimpaOLote) {
  for (const char* n : {"VN-00000001/a0", "VN-00000002/a0"}) registro(QLatin1String(n), "A", "NFCEOFFLINE");
  registro("VN-00000003/a0", "B", "Pendente Autorização");
  registro("VN-00000004/a0", "C", "Autorizado");
  registro("VN-00000005/a0", "D", "Cancelada");
  registro("VN-00000006/a0", "E", "NFCEOFFLINE", "FILIAL");
  registro("VN-00000007/a0", "F", "NFCEOFFLINE", "LOJA", "NFE");
  nfcemenu::PedidoEnvioContingencia pedido;
  bool loteDuranteEnvio = false;
  nfcemenu::DefineEnvioContingenciaMenu([&](const nfcemenu::PedidoEnvioContingencia& p) {
    pedido = p;
    loteDuranteEnvio = nfcemenu::LoteContingenciaMenu();
    p.Progresso(1, 2);
    EXPECT_FALSE(p.Abortado());
  });
  p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      EXPECT_EQ(m->windowTitle(), "Menu NFCe");
                      EXPECT_TRUE(m->PnEnvioContingencia->isVisible());
                      EXPECT_FALSE(m->PnMenuGeral->isVisible());
                      EXPECT_EQ(m->LbContingenciaEnvio->text(), "Contingência 2");
                      EXPECT_EQ(m->LbPendenteEnvio->text(), "Pendente de Autorização 1");
                      EXPECT_EQ(m->LbEmitida->text(), "Emitida 1");
                      EXPECT_EQ(m->LbCancelada->text(), "Cancelada 1");
                      EXPECT_EQ(m->CbEmpresaContingencia->currentText(), "LOJA");
                      m->RbEnviarPeriodo->setChecked(true);
                    }),
                    pressiona(QStringLiteral("BtnSigaEnvioContingencia")),
                    comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes*) { nfcemenu::LoteContingenciaMenu() = true; }),
                    pressiona(QStringLiteral("BtnSairEnvioContingencia"))});
  AbreMenuNFCe(true);
  EXPECT_TRUE(loteDuranteEnvio);
  EXPECT_EQ(pedido.Empresa, "LOJA");
  EXPECT_FALSE(pedido.Todas);
  EXPECT_TRUE(pedido.Inicio.endsWith(QStringLiteral(" 00:00")));
  EXPECT_TRUE(pedido.Fim.endsWith(QStringLiteral(" 23:59")));
  // Closing clears the flag, even set by a batch that never ended.
  EXPECT_FALSE(nfcemenu::LoteContingenciaMenu());
}

TEST_F(MenuNFCe, FiltroDaUltimaVendaEOrdemMantemALinha) {
  const QStringList numeros{venda(301, QStringLiteral("DINHEIRO")), venda(302, QStringLiteral("DINHEIRO")),
                            venda(303, QStringLiteral("DINHEIRO"))};
  p.executa("update venda set emissao=now()");
  registro(numeros[0], "ZULMIRA", "Autorizado");
  registro(numeros[1], "O'BRIEN", "Autorizado");
  registro(numeros[2], "ANA", "Autorizado");
  registro("VN-00000304/a0", "PEDRO", "Cancelada");
  ultimaVenda(numeros[1]);
  p.roteiro.janela(
      {pressiona(QStringLiteral("btnAcessoFiltro")), comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
         EXPECT_TRUE(m->pnReimpressao->isVisible());
         EXPECT_FALSE(m->PnMenuGeral->isVisible());
         EXPECT_EQ(m->LbTextoFiltro->text(), "Filtrar Danfe");
         // The day's authorised notes of the company, on the last sale.
         ASSERT_EQ(m->Fluxo->Lista.Quantidade(), 3);
         EXPECT_EQ(m->Fluxo->Lista.Linha(m->Fluxo->Lista.Atual).Numero, numeros[1]);
         EXPECT_EQ(m->LbEmitida->text(), "Emitida 3");
         EXPECT_EQ(m->LbCancelada->text(), "Cancelada 1");
         // Sorted by client (descending) the selected row stays selected.
         m->DbgNFE->horizontalHeader()->sectionClicked(2);
         EXPECT_EQ(m->Fluxo->Lista.Linha(0).Cliente, "ZULMIRA");
         EXPECT_EQ(m->Fluxo->Lista.Linha(m->Fluxo->Lista.Atual).Numero, numeros[1]);
         EXPECT_EQ(m->DbgNFE->currentIndex().row(), m->Fluxo->Lista.Atual);
         // A client typed with an apostrophe is found as typed.
         m->NotaFiscalCliente->setText(QStringLiteral("o'bri"));
       }),
       pressiona(QStringLiteral("FiltroSiga")), comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
         ASSERT_EQ(m->Fluxo->Lista.Quantidade(), 1);
         EXPECT_EQ(m->Fluxo->Lista.Linha(0).Numero, numeros[1]);
         // Only one date: refused, the list as it was.
         m->EmissaoFim->setText(QString());
       }),
       pressiona(QStringLiteral("FiltroSiga")),
       comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) { EXPECT_EQ(m->Fluxo->Lista.Quantidade(), 1); }),
       pressiona(QStringLiteral("FiltroSaida"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, quando escolher o período defina o início e fim para prosseguir ou "
                                            "deixe os dois campos de data em branco!"});
}

// The issue dates of the list's filter and the contingency period are read as
// their boxes show them, typed by keys from a place of the emptied box: the day's
// first place left blank is that day; a blank inside the day or the month (the
// "/" typed after one digit) is refused naming the start, where text() dropped
// the blank and the period began on the 5th.
TEST_F(MenuNFCe, DatasDoFiltroEDaContingenciaLidasComoMostradas) {
  const struct {
    int cursor;
    const char* digita;
    const char* mostra;
    const char* inicio;  // the period's start; empty when refused
  } casos[] = {
      {1, "5/04/20240000", "_5/04/2024 00:00", "'2024-04-05 00:00:00'"},
      {0, "5/04/20240000", "5_/04/2024 00:00", ""},
      {0, "05/4/20240000", "05/4_/2024 00:00", ""},
  };
  const auto digita = [](QLineEdit* e, int cursor, const char* teclas) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(cursor);
    QTest::keyClicks(e, QLatin1String(teclas));
  };
  const QString recusa = QStringLiteral("ana, a data de emissão inicial informada não é válida, verifique!");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    // The list's filter.
    p.roteiro.limpa();
    QString mostrado;
    QString cauda;
    p.roteiro.janela({pressiona(QStringLiteral("btnAcessoFiltro")), comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
                        digita(m->EmissaoInicio, c.cursor, c.digita);
                        digita(m->EmissaoFim, 0, "300420242359");
                        mostrado = m->EmissaoInicio->displayText();
                        m->FiltroSigaClick(m);
                        cauda = m->Fluxo->Filtro.EmissaoInicio;
                      }),
                      pressiona(QStringLiteral("FiltroSaida"))});
    AbreMenuNFCe(false);
    EXPECT_EQ(mostrado, QLatin1String(c.mostra));
    EXPECT_EQ(p.roteiro.textos().contains(recusa), !*c.inicio) << p.roteiro.textos().join('|').toStdString();
    if (*c.inicio) EXPECT_EQ(nfcetela::MomentoDoPeriodoSql(cauda, false), QLatin1String(c.inicio));
    // The contingency period, as the batch is asked for it.
    nfcemenu::PedidoEnvioContingencia pedido;
    nfcemenu::DefineEnvioContingenciaMenu([&](const nfcemenu::PedidoEnvioContingencia& p) { pedido = p; });
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
                        m->RbEnviarPeriodo->setChecked(true);
                        digita(m->InicioContingencia, c.cursor, c.digita);
                        digita(m->FimContingencia, 0, "300420242359");
                      }),
                      pressiona(QStringLiteral("BtnSigaEnvioContingencia")),
                      pressiona(QStringLiteral("BtnSairEnvioContingencia"))});
    AbreMenuNFCe(true);
    EXPECT_EQ(nfcetela::MomentoDoPeriodoSql(pedido.Inicio, false), *c.inicio ? QLatin1String(c.inicio) : QLatin1String("null"))
        << pedido.Inicio.toStdString();
    EXPECT_EQ(nfcetela::MomentoDoPeriodoSql(pedido.Fim, true), QStringLiteral("'2024-05-01 00:00:00'"));
  }
}

// An issue date typed with a blank inside its day ("5 /.." the month typed after
// one digit) is refused naming the bound, where the period began on the 5th and
// the list was drawn again; the list stays as it was.
TEST_F(MenuNFCe, FiltroComDataDigitadaEmParteRecusaOInicio) {
  const QString numero = venda(311, QStringLiteral("DINHEIRO"));
  p.executa("update venda set emissao=now()");
  registro(numero, "ANA", "Autorizado");
  ultimaVenda(numero);
  p.roteiro.janela(
      {pressiona(QStringLiteral("btnAcessoFiltro")), comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
         ASSERT_EQ(m->Fluxo->Lista.Quantidade(), 1);
         m->EmissaoInicio->setFocus();
         m->EmissaoInicio->clear();
         QTest::keyClicks(m->EmissaoInicio, QStringLiteral("5"));
         m->EmissaoInicio->setCursorPosition(3);
         QTest::keyClicks(m->EmissaoInicio, QStringLiteral("0120000000"));
         ASSERT_TRUE(m->EmissaoInicio->displayText().startsWith(QStringLiteral("5_/01/2000")))
             << m->EmissaoInicio->displayText().toStdString();
         m->EmissaoFim->setText(QStringLiteral("31/12/2099 23:59"));
       }),
       pressiona(QStringLiteral("FiltroSiga")),
       comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) { EXPECT_EQ(m->Fluxo->Lista.Quantidade(), 1); }),
       pressiona(QStringLiteral("FiltroSaida"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a data de emissão inicial informada não é válida, verifique!"});
}

// The text between two tags, both found without regard to case, only when the
// opening one comes first.
TEST(MenuNFCeRegras, ExtraiEntreTags) {
  const struct {
    const char* documento;
    const char* esperado;
  } casos[] = {{"<protNFe><nProt>135240000000001</nProt></protNFe>", "135240000000001"},
               {"<NPROT>135</nprot><nProt>2</nProt>", "135"},
               {"</nProt><nProt>135</nProt>", ""},
               {"<nProt>135", ""},
               {"sem marcas", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(nfcemenu::ExtraiEntreTags(QString::fromUtf8(c.documento), QStringLiteral("<nProt>"),
                                        QStringLiteral("</nProt>")),
              QString::fromUtf8(c.esperado))
        << c.documento;
}

// The window opens centred on the screen on its main panel, before any mode.
TEST_F(MenuNFCe, AbreCentralizadaNaTela) {
  p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      ASSERT_TRUE(m->PnMenuGeral->isVisible());
                      const QRect tela = m->screen()->geometry();
                      EXPECT_EQ(m->x() - tela.left(), (tela.width() - m->width()) / 2);
                      EXPECT_EQ(m->y() - tela.top(), (tela.height() - (m->height() + 27)) / 2);
                    }),
                    pressiona(QStringLiteral("btnSaidaMenu"))});
  AbreMenuNFCe(false);
}

TEST_F(MenuNFCe, SemUltimaVendaReimpressaoECancelamentoSoAvisam) {
  p.roteiro.janela({pressiona(QStringLiteral("btnReimpressaoMenu")), pressiona(QStringLiteral("btnCancUltimaNFMenu")),
                    comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->PnMenuGeral->isVisible());
                      EXPECT_EQ(m->windowTitle(), "Menu NFCe");
                    }),
                    pressiona(QStringLiteral("btnSaidaMenu"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"ana, última venda não localizada, impossível continuar!",
                         "ana, venda não localizada ou já cancelada. Não é possível excluir as anteriores."}));
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Operação Incorreta");

  // A last sale without a note: the same buttons say so.
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina +
                  QStringLiteral(" set ultimavenda='VN-00000009/a0'"));
  p.roteiro.limpa();
  p.roteiro.janela({pressiona(QStringLiteral("btnReimpressaoMenu")), pressiona(QStringLiteral("btnCancUltimaNFMenu")),
                    pressiona(QStringLiteral("btnSaidaMenu"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"ana, não foi encontrado um danfe válido para o número [VN-00000009/a0], não é impossível "
                         "imprimir!",
                         "ana, não foi encontrado um danfe válido para o número [VN-00000009/a0], não é possível "
                         "excluir as anteriores."}));
}

TEST_F(MenuNFCe, ReimprimeECancelaAUltimaVenda) {
  const QString numero = venda(311, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  ASSERT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
  ASSERT_EQ(trabalhos().size(), 1);
  p.roteiro.limpa();
  ultimaVenda(numero);
  // The reprint goes to the workstation's consumer-note printer, whatever
  // printer the note component was left on.
  DanfeNFCe().Impressora.clear();
  p.roteiro.janela({pressiona(QStringLiteral("btnReimpressaoMenu")), pressiona(QStringLiteral("btnCancUltimaNFMenu"))});
  p.roteiro.janela({comoJanela<TNFCeCancelamento>([&](TNFCeCancelamento* c) {
                      EXPECT_EQ(c->windowTitle(), "Cancelamento do movimento [" + numero + "] cliente [CONSUMIDOR]");
                      c->EdMotivoCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
                      c->CkApagarNota->setChecked(true);
                    }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("SIM"));
  AbreMenuNFCe(false);
  EXPECT_EQ(trabalhos().size(), 2);
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Cancelada") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut->requisicoes().back().servico, "NFeRecepcaoEvento4");
}

// The last movement's reprint and cancellation take the movement's note: a
// register row before it of a note the authority rejected was printed in its
// place ("para imprimir envie a Nota Fiscal") and cancelled with no key.
TEST_F(MenuNFCe, UltimoMovimentoComNotaRejeitadaAntesDaAutorizada) {
  const QString numero = venda(322, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  ASSERT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
  notaAnteriorSemAutorizacao(numero);
  const QString nota = p.valor("select notafiscal from danfe where autorizacao='Autorizado'");
  ultimaVenda(numero);
  const qsizetype antes = trabalhos().size();
  p.roteiro.limpa();
  p.roteiro.janela({pressiona(QStringLiteral("btnReimpressaoMenu")), pressiona(QStringLiteral("btnCancUltimaNFMenu"))});
  p.roteiro.janela({comoJanela<TNFCeCancelamento>([&](TNFCeCancelamento* c) {
                      c->EdMotivoCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
                      c->CkApagarNota->setChecked(true);
                    }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("SIM"));
  AbreMenuNFCe(false);
  EXPECT_EQ(trabalhos().size(), antes + 1);
  const QStringList textos = p.roteiro.textos();
  EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
    return t.contains(QStringLiteral("cancelar a nota fiscal [ ") + nota + QStringLiteral(" ]"));
  })) << textos.join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from danfe where xmlx_cancelado like '%<cStat>135</cStat>%'"), "1")
      << textos.join(u'\n').toStdString();
}

// The list's row is the note printed: another register row of the movement
// before it (a note the authority rejected, with no document kept) was printed
// in its place, and the authorised note chosen could not be printed.
TEST_F(MenuNFCe, ImprimeANotaDaLinhaEscolhida) {
  const QString numero = venda(321, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  ASSERT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
  notaAnteriorSemAutorizacao(numero);
  ultimaVenda(numero);
  const qsizetype antes = trabalhos().size();
  p.roteiro.limpa();
  p.roteiro.janela({pressiona(QStringLiteral("btnAcessoFiltro")), comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
                      ASSERT_EQ(m->Fluxo->Lista.Quantidade(), 1);
                      EXPECT_EQ(m->Fluxo->Lista.Linha(m->Fluxo->Lista.Atual).Autorizacao, "Autorizado");
                    }),
                    pressiona(QStringLiteral("btnImprimir")), pressiona(QStringLiteral("FiltroSaida"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  EXPECT_EQ(trabalhos().size(), antes + 1);
}

// The status button asks the authority (107) for the workstation's company and
// shows its reply on the messages page below the menu; a movement number already
// typed in the list's filter shows the list panel alone.
TEST_F(MenuNFCe, StatusDoServicoENumeroDigitadoSoMostraALista) {
  registro(QStringLiteral("VN-00000321/a0"), QStringLiteral("ANA"), QStringLiteral("Autorizado"));
  ultimaVenda(QStringLiteral("VN-00000321/a0"));
  p.roteiro.janela({pressiona(QStringLiteral("btnStatusServ")), comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->PnMenuGeral->isVisible());
                      EXPECT_TRUE(m->PnGeral->isVisible());
                      EXPECT_EQ(m->Page->currentWidget(), m->PgMensagens);
                      EXPECT_TRUE(m->MemoResp->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")))
                          << m->MemoResp->toPlainText().toStdString();
                      EXPECT_TRUE(m->WBResposta->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")));
                      m->EdtNumMovimento->setText(QStringLiteral("VN-00000321"));
                    }),
                    pressiona(QStringLiteral("btnAcessoFiltro")), comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->pnReimpressao->isVisible());
                      EXPECT_FALSE(m->PnGeral->isVisible());
                      EXPECT_EQ(m->Fluxo->Lista.Quantidade(), 0);
                    }),
                    pressiona(QStringLiteral("FiltroSaida"))});
  AbreMenuNFCe(false);
  EXPECT_EQ(aut->requisicoes().back().servico, "NFeStatusServico4");
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Atenção");
}

// A status query that fails after one that answered leaves no stale reply in
// the messages page: what shows is what the failed call left.
TEST_F(MenuNFCe, StatusQueFalhaNaoMostraARespostaAnterior) {
  p.roteiro.janela({pressiona(QStringLiteral("btnStatusServ")),
                    comoJanela<TNFCeMenuFuncoes>([this](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->MemoResp->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")));
                      aut->para();
                    }),
                    pressiona(QStringLiteral("btnStatusServ")), comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      EXPECT_TRUE(m->PnGeral->isVisible());
                      EXPECT_FALSE(m->MemoResp->toPlainText().contains(QStringLiteral("<cStat>")));
                      EXPECT_FALSE(m->WBResposta->toPlainText().contains(QStringLiteral("<cStat>")));
                    }),
                    pressiona(QStringLiteral("btnSaidaMenu"))});
  AbreMenuNFCe(false);
  ASSERT_EQ(p.roteiro.mensagens().size(), 2u);
  EXPECT_EQ(p.roteiro.mensagens()[1].titulo, "Atenção");
}

TEST_F(MenuNFCe, GeraEEnviaAbreODialogoComAUltimaVenda) {
  ultimaVenda(QStringLiteral("VN-00000042/A0"));
  p.roteiro.janela({pressiona(QStringLiteral("btnCriarEnviar")), pressiona(QStringLiteral("btnSaidaMenu"))});
  p.roteiro.janela({comoJanela<TCxNotaFiscal>(
                        [](TCxNotaFiscal* d) { EXPECT_EQ(d->NumVenda->Text(), QStringLiteral("VN-00000042/A0")); }),
                    tecla(Qt::Key_Escape)});
  AbreMenuNFCe(false);
}

// "Configurar NFC-e" opens the NFC-e screen on Dados › Emitente: the issuer's
// fields show the company's register, the data every note of the till is built
// from, before any sale is loaded; leaving without "Salvar" writes nothing.
TEST_F(MenuNFCe, ConfigurarMostraOEmitenteDoCadastroSemGravar) {
  QFile::remove(ArquivoIniPrograma());
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado().append(QStringLiteral("nfceconfigurar"));
  const std::pair<const char*, const char*> emitente[] = {
      {"edtEmitCNPJ", "11.222.333/0001-81"}, {"edtEmitIE", "110042490114"},
      {"edtEmitRazao", "Mercearia Boa Vista Ltda"}, {"edtEmitFantasia", "Boa Vista"},
      {"edtEmitLogradouro", "Rua das Flores"}, {"edtEmitNumero", "100"},
      {"edtEmitBairro", "Centro"}, {"edtEmitCidade", "Sao Paulo"},
      {"edtEmitUF", "SP"}, {"edtEmitCEP", "01001-000"},
      {"edtEmitFone", "(11) 3333-4444"}, {"edtEmitCodCidade", "3550308"}};
  bool viu = false;
  p.roteiro.janela(comoJanela<TNFCeMenuFuncoes>([&](TNFCeMenuFuncoes* m) {
    p.roteiro.janela({comoJanela<TNotaFiscalEletronicaConsumidor>([&](TNotaFiscalEletronicaConsumidor* n) {
                        // The settings panel is laid out once the screen shows.
                        ASSERT_TRUE(QTest::qWaitFor([n] { return n->PnGeral->isVisible(); }));
                        EXPECT_EQ(n->Page->currentWidget(), n->TsDados);
                        EXPECT_EQ(n->PageDados->currentWidget(), n->TsEmitente);
                        for (const auto& [nome, valor] : emitente) {
                          auto* e = n->findChild<QLineEdit*>(QLatin1String(nome));
                          ASSERT_TRUE(e && e->isVisible()) << nome;
                          EXPECT_EQ(e->text(), QString::fromUtf8(valor)) << nome;
                        }
                        viu = true;
                        p.roteiro.responde(QStringLiteral("SIM"));
                      }),
                      pressiona(QStringLiteral("BtnSaida")), tecla(Qt::Key_Escape)});
    ASSERT_TRUE(m->btnConfigurarMenu->isEnabled());
    kvtest::clica(m->btnConfigurarMenu);
    kvtest::clica(m->btnSaidaMenu);
  }));
  AbreMenuNFCe(false);
  EXPECT_TRUE(viu);
  QFile ini(ArquivoIniPrograma());
  const QString texto = ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
  EXPECT_FALSE(texto.contains(QStringLiteral("11.222.333"))) << texto.toStdString();
}

}  // namespace
