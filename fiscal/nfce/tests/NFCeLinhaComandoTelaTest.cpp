// The NFC-e screen started from the program's command line, on the test server
// and the test authority: "VENDA" loads the movement and, on a till issuing at the
// end of the sale, builds and sends its note once; "CANCELA" does the same and
// then opens the note's cancellation; any other mode loads nothing.
#include <gtest/gtest.h>

#include <QPointer>

#include "fiscal/gui/NFCe.h"
#include "fiscal/gui/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeLinhaComando.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvDialogoGui.h"

using namespace kvtest::nfce;
using namespace kv::teste;

namespace {

class NFCeLinhaComandoTela : public NFCe {
protected:
  // The program's line for a movement of LOJA: positions 1 to 13 as the load
  // takes them, 15 the mode.
  static QStringList linha(const QString& numero, const QString& modo) {
    return {QStringLiteral("kelvor"),
            QString(),
            QStringLiteral("LOJA"),
            numero,
            QStringLiteral("5102"),
            QStringLiteral("CONSUMIDOR"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("ESTOQUE"),
            QStringLiteral("codigo"),
            QString(),
            modo};
  }
  // The screen created and shown as the program opens it.
  QPointer<TNotaFiscalEletronicaConsumidor> abre(const QStringList& argumentos) {
    nfcetela::ParametrosLinhaComando = argumentos;
    QPointer<TNotaFiscalEletronicaConsumidor> tela = new TNotaFiscalEletronicaConsumidor;
    tela->Show();
    return tela;
  }
  QString estado(const QString& numero) const {
    return p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero));
  }
  kvtest::GuardaGlobal parametros_{nfcetela::ParametrosLinhaComando};
};

TEST_F(NFCeLinhaComandoTela, VendaEmiteUmaVezEOutroModoNaoCarrega) {
  const QString numero = venda(601, QStringLiteral("DINHEIRO"));
  // A mode the screen does not know: the component set up, nothing loaded.
  QPointer<TNotaFiscalEletronicaConsumidor> outra = abre(linha(numero, QStringLiteral("IMPRIME")));
  ASSERT_TRUE(outra);
  EXPECT_TRUE(outra->Fluxo->Doc.EdtArquivo.isEmpty());
  EXPECT_EQ(aut->notasAutorizadas(), 0);
  delete outra;

  QPointer<TNotaFiscalEletronicaConsumidor> tela = abre(linha(numero, QStringLiteral("VENDA")));
  EXPECT_EQ(aut->notasAutorizadas(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(estado(numero), "Autorizado");
  EXPECT_EQ(p.valor(QStringLiteral("select tiponota from venda where numero='%1'").arg(numero)), "E");
  // Shown again, as the automatic send and the panels do, it sends nothing more.
  if (tela) {
    tela->FormShow(tela);
    EXPECT_EQ(aut->notasAutorizadas(), 1);
    delete tela;
  }
}

TEST_F(NFCeLinhaComandoTela, CancelaEmiteEAbreOCancelamentoDaNota) {
  const QString numero = venda(602, QStringLiteral("DINHEIRO"));
  p.roteiro.janela({foca(QStringLiteral("EdMotivoCancelamento")), digita(QStringLiteral("Cliente desistiu")),
                    comoJanela<TNFCeCancelamento>([](TNFCeCancelamento* f) { f->CkApagarNota->setChecked(true); }),
                    pressiona(QStringLiteral("CancelamentoSiga"))});
  p.roteiro.responde(QStringLiteral("SIM"));  // confirmation
  QPointer<TNotaFiscalEletronicaConsumidor> tela = abre(linha(numero, QStringLiteral("CANCELA")));
  EXPECT_EQ(aut->notasAutorizadas(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  // The sale not kept: the note's row moves to the reversal document, cancelled.
  EXPECT_EQ(p.valor("select concat(count(*),'|',max(autorizacao)) from danfe"), "1|Cancelada")
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut->requisicoes().back().servico, "NFeRecepcaoEvento4");
  delete tela;
}

}  // namespace
