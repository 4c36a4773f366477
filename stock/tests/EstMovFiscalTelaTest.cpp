// The movement screen's NF-e button driven as a clerk does: the question of a
// sale without financial entries, the recipient's address number refused, and
// the NF-e screen opened on the focused movement with the screen as its caller.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/core/KvIcones.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/EstMovFiscalRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovFiscal.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

TEST(EstMovFiscalRegras, NumeroDoEnderecoDoDestinatario) {
  const struct {
    const char* numero;
    bool fornecedor, recusa;
  } casos[] = {{"", false, true},  {"  ", false, true}, {"0", false, false}, {"S/N", false, false},
               {"12", false, false}, {"", true, true},  {"0", true, true},   {"SN", true, false},
               {"s/n", true, false}, {"12", true, false}, {"abc", true, true}};
  for (const auto& c : casos)
    EXPECT_EQ(movfiscal::RecusaNumeroEndereco(QStringLiteral("ana"), QString::fromLatin1(c.numero), c.fornecedor)
                  .isEmpty(),
              !c.recusa)
        << c.numero << ' ' << c.fornecedor;
  for (const char* n : {"DF-1", "CP-1", "FR-1", "EI-1", "cc-1"})
    EXPECT_TRUE(movfiscal::DocumentoDeFornecedor(QString::fromLatin1(n))) << n;
  for (const char* n : {"VN-1", "OS-1", "DV-1"}) EXPECT_FALSE(movfiscal::DocumentoDeFornecedor(QString::fromLatin1(n)));
  EXPECT_TRUE(movfiscal::PerguntaSemEntradas(true, QStringLiteral("Venda")));
  EXPECT_FALSE(movfiscal::PerguntaSemEntradas(true, QStringLiteral("Devolução do Cliente")));
  EXPECT_FALSE(movfiscal::PerguntaSemEntradas(false, QStringLiteral("Venda")));
}

class EstMovFiscalTelaTest : public EstMovTeste {
protected:
  void TearDown() override {
    DefineAcaoMovimento(QStringLiteral("BtNfe"), {});
    DefineAcaoMovimento(QStringLiteral("BtGerarXml"), {});
    nfetela::DefineAberturaNotaFiscalEletronica({});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void abreNoDocumento(const QString& numero, std::function<void(TEstoqueSaida*)> passo) {
    TFrmIcones icones;
    icones.CriarSubPasta();
    icones.CriarIcones();
    PresetsMovimento pr;
    pr.Documento = numero;
    pr.Tipos = QStringList{QStringLiteral("Venda")};
    pr.Modelo = QStringLiteral("Venda");
    const SessaoMovimento s = sessao({"vendaver", "notaeletronicaacesso"});
    p.roteiro.janela({comoJanela<TEstoqueSaida>(std::move(passo)), tecla(Qt::Key_Escape)});
    AbreMovimentoEstoqueModal(pr, nullptr, &s);
  }
};

TEST_F(EstMovFiscalTelaTest, NfeChecaEntradasEEnderecoEAbreANotaDoMovimento) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 20);
  p.executa("insert into cliente (fantasia,nome,numero,empresa) values ('JOSE','Jose','','LOJA'),"
            "('MARIA','Maria','10','LOJA')");
  QStringList abertos;
  nfetela::DefineAberturaNotaFiscalEletronica([&](const nfetela::MovimentoNFe& m) {
    abertos << m.Empresa + u'|' + m.Numero;
    EXPECT_NE(m.Chamador, nullptr);
    return true;
  });
  InstalaFiscalMovimento();
  // No entries, asked and declined: nothing opens.
  abreNoDocumento(QStringLiteral("VN-00000002/a0"), [&](TEstoqueSaida* t) {
    ASSERT_TRUE(t->BtNfe->isEnabled());
    p.roteiro.responde(QStringLiteral("NAO"));
    clica(t->BtNfe);
    EXPECT_TRUE(abertos.isEmpty());
    // Accepted: the NF-e screen opens on the movement and the list comes back to it.
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(t->BtNfe);
    EXPECT_EQ(abertos, QStringList{"LOJA|VN-00000002/a0"});
    EXPECT_EQ(t->Arq->Venda.FieldByName(QStringLiteral("numero"))->AsString(), "VN-00000002/a0");
  });
  EXPECT_EQ(p.roteiro.textos().value(0), "ana, não existe pagamentos associados deseja gerar mesmo assim ?");
  // A customer without the address number is refused after the question.
  p.roteiro.limpa();
  abreNoDocumento(QStringLiteral("VN-00000001/a0"), [&](TEstoqueSaida* t) {
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(t->BtNfe);
  });
  EXPECT_EQ(abertos.size(), 1);
  EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("ana O número do endereço do cliente não pode ficar zerado.")))
      << p.roteiro.textos().join(u'\n').toStdString();
}

}  // namespace
}  // namespace kvtest
