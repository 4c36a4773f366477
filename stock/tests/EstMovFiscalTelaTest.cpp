// The movement screen's fiscal buttons driven as a clerk does: the NF-e's
// question of a sale without financial entries, the recipient's address number
// refused, the NF-e screen opened on the focused movement with the screen as its
// caller; the NFC-e refused without financial entries, else the real NFC-e
// screen opened on the movement even with its settings incomplete, and the
// program's printer given back when it closes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/core/KvIcones.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/NFCeAbertura.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "platform/KvImpressoras.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressorasNFCeTeste.h"
#include "tests/support/KvLoginTeste.h"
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
               {"s/n", true, false}, {"12", true, false}, {"abc", true, true},
               {"1.200", true, false}};  // the shop's thousands point
  for (const auto& c : casos)
    EXPECT_EQ(movfiscal::RecusaNumeroEndereco(QStringLiteral("ana"), QString::fromLatin1(c.numero), c.fornecedor)
                  .isEmpty(),
              !c.recusa)
        << c.numero << ' ' << c.fornecedor;
  for (const char* n : {"DF-1", "CP-1", "FR-1", "EI-1", "cc-1"})
    EXPECT_TRUE(movfiscal::DocumentoDeFornecedor(QString::fromLatin1(n))) << n;
  for (const char* n : {"VN-1", "OS-1", "DV-1"}) EXPECT_FALSE(movfiscal::DocumentoDeFornecedor(QString::fromLatin1(n)));
  // Before an NFS-e: a number that reads as 0 and does not begin with "S" is
  // refused, except for the types S, F and 2.
  const struct {
    const char* tipo;
    const char* numero;
    bool recusa;
  } nfse[] = {{"1", "", true}, {"1", "0", true}, {"1", "abc", true}, {"1", "12", false}, {"1", "s/n", false},
              {"S", "", false}, {"F", "0", false}, {"2", "", false}, {"1", "1.200", false}};
  for (const auto& c : nfse)
    EXPECT_EQ(movfiscal::RecusaNumeroEnderecoNFSe("ana", c.tipo, c.numero),
              c.recusa ? QStringLiteral("ana O Número do endereço do cliente não pode ficar zerado.") : QString())
        << c.tipo << ' ' << c.numero;
  EXPECT_EQ(movfiscal::RecusaNFCeSemEntradas(QStringLiteral("ana"), true),
            "ana não é permitido emitir Nfce sem financeiro. Verifique !!!");
  EXPECT_TRUE(movfiscal::RecusaNFCeSemEntradas(QStringLiteral("ana"), false).isEmpty());
  EXPECT_TRUE(movfiscal::PerguntaSemEntradas(true, QStringLiteral("Venda")));
  EXPECT_FALSE(movfiscal::PerguntaSemEntradas(true, QStringLiteral("Devolução do Cliente")));
  EXPECT_FALSE(movfiscal::PerguntaSemEntradas(false, QStringLiteral("Venda")));
  // The fiscal number both notes get: digits padded to 8, a letter kept at the
  // end; an nf without digits is refused.
  for (const auto& [nf, numero, recusa] :
       {std::tuple{"1234", "00001234", false}, {"12/34A", "00001234A", false}, {"", "", false},
        {"ABC", "ABC", true}, {"  -  ", "-", true}}) {
    EXPECT_EQ(movfiscal::NumeroFiscal(QString::fromLatin1(nf)), QString::fromLatin1(numero)) << nf;
    EXPECT_EQ(movfiscal::RecusaNumeroFiscal(QStringLiteral("ana"), QString::fromLatin1(nf)),
              recusa ? QStringLiteral("ana o número [") + QString::fromLatin1(nf) +
                           QStringLiteral("] não é um número de Nota Fiscal válido.")
                     : QString())
        << nf;
  }
}

class EstMovFiscalTelaTest : public EstMovTeste {
protected:
  void TearDown() override {
    DefineAcaoMovimento(QStringLiteral("BtNfe"), {});
    DefineAcaoMovimento(QStringLiteral("BtNfc"), {});
    nfcetela::DefineAberturaNFCeMovimento({});
    DefineAcaoMovimento(QStringLiteral("BtGerarXml"), {});
    DefineAcaoMovimento(QStringLiteral("BtCapturaXmlCompra"), {});
    nfeentrada::DefineJanelaEntradaXml({});
    nfetela::DefineAberturaNotaFiscalEletronica({});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void abreNoDocumento(const QString& numero, std::function<void(TEstoqueSaida*)> passo,
                       const QStringList& direitos = {"vendaver", "notaeletronicaacesso"}) {
    TFrmIcones icones;
    icones.CriarSubPasta();
    icones.CriarIcones();
    PresetsMovimento pr;
    pr.Documento = numero;
    pr.Tipos = QStringList{QStringLiteral("Venda")};
    pr.Modelo = QStringLiteral("Venda");
    const SessaoMovimento s = sessao(direitos);
    p.roteiro.janela({comoJanela<TEstoqueSaida>(std::move(passo)), saiDoMovimento(p.roteiro)});
    AbreMovimentoEstoqueModal(pr, nullptr, &s);
  }
};

TEST_F(EstMovFiscalTelaTest, CapturaXmlDeCompraAbreAEntradaEMostraACompraLancada) {
  cabecalho("venda", "CP-00000001/a0", "2", "OUTRA", 10);
  int aberturas = 0;
  nfeentrada::DefineJanelaEntradaXml([&](const nfeentrada::AberturaEntradaXml& a) {
    ++aberturas;
    EXPECT_NE(a.Sessao, nullptr);
    EXPECT_NE(a.Chamador, nullptr);
    // The purchase the entry posts meanwhile.
    cabecalho("venda", "CP-00000002/a0", "2", "OUTRA", 20);
    return QStringLiteral("CP-00000002/a0");
  });
  InstalaFiscalMovimento();
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  PresetsMovimento pr;
  pr.Tipos = QStringList{QStringLiteral("Compra")};
  pr.Modelo = QStringLiteral("Compra");
  const SessaoMovimento s = sessao({"compraver"});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                      ASSERT_TRUE(t->BtCapturaXmlCompra->isVisible());
                      ASSERT_TRUE(t->BtCapturaXmlCompra->isEnabled());
                      clica(t->BtCapturaXmlCompra);
                      EXPECT_EQ(aberturas, 1);
                      EXPECT_EQ(t->Arq->Venda.FieldByName(QStringLiteral("numero"))->AsString(), "CP-00000002/a0");
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  EXPECT_EQ(aberturas, 1);
}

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
  // An nf with no digits is refused on its column; nothing opens.
  p.executa("update venda set nf='NF' where numero='VN-00000002/a0'");
  p.roteiro.limpa();
  abreNoDocumento(QStringLiteral("VN-00000002/a0"), [&](TEstoqueSaida* t) {
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(t->BtNfe);
    ASSERT_NE(t->DbgVenda->SelectedField(), nullptr);
    EXPECT_EQ(t->DbgVenda->SelectedField()->FieldName().toLower(), "nf");
  });
  EXPECT_EQ(abertos.size(), 1);
  EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("ana o número [NF] não é um número de Nota Fiscal válido.")))
      << p.roteiro.textos().join(u'\n').toStdString();
}

// Another shop's customer bears the name of LOJA's (entered first): the
// address number the NF-e asks for is LOJA's customer's, as the note's
// recipient is: LOJA's JOSE without a number is refused though the other has
// one, and LOJA's MARIA with one is not refused though the other has none.
TEST_F(EstMovFiscalTelaTest, NfeChecaONumeroDoClienteDaEmpresa) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 20);
  p.executa("insert into cliente (fantasia,nome,numero,empresa) values ('JOSE','Jose de Outra','5','FILIAL'),"
            "('MARIA','Maria de Outra','','FILIAL'),('JOSE','Jose','','LOJA'),('MARIA','Maria','10','LOJA')");
  QStringList abertos;
  nfetela::DefineAberturaNotaFiscalEletronica([&](const nfetela::MovimentoNFe& m) {
    abertos << m.Numero;
    return true;
  });
  InstalaFiscalMovimento();
  for (const char* numero : {"VN-00000001/a0", "VN-00000002/a0"})
    abreNoDocumento(QLatin1String(numero), [&](TEstoqueSaida* t) {
      p.roteiro.responde(QStringLiteral("SIM"));
      clica(t->BtNfe);
    });
  EXPECT_EQ(abertos, QStringList{"VN-00000002/a0"});
  EXPECT_EQ(p.roteiro.textos().count(QStringLiteral("ana O número do endereço do cliente não pode ficar zerado.")), 1)
      << p.roteiro.textos().join(u'\n').toStdString();
}

TEST_F(EstMovFiscalTelaTest, NfcRecusaSemFinanceiroEAbreATelaDaNFCeNoMovimento) {
  GuardaLogin login;
  MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
  GuardaGlobal impressora{ImpressoraNotaConsumidor}, balcao{TabelaBalcaoMaquina}, final{emitirnfcefinalvenda};
  emitirnfcefinalvenda = false;
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  p.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  // The NFC-e settings never saved on this workstation: the check lists it.
  p.executa("delete from empresa where descricao='LOJA'");
  p.executa("insert into empresa (descricao,fantasia,serienotafiscal) values ('LOJA','Loja Centro','1')");
  cabecalho("venda", "VN-00000003/a0", "1", "MARIA", 10);
  cabecalho("venda", "VN-00000004/a0", "1", "MARIA", 30, "natureza='5102'");
  item("vendadet", "VN-00000004/a0", "A", 30);
  financeiro("recpag", "VN-00000004/a0-1", "MARIA", 2, 30);
  p.executa("insert into cliente (fantasia,nome,numero,empresa) values ('MARIA','Maria','10','LOJA')");
  // The consumer note's printer is the screen's; the program's comes back after it.
  DefineImpressorasNFCe();
  InstalaFiscalMovimento();
  InstalaAberturaNFCeMovimento();
  const QStringList direitos{"vendaver", "nfceacesso"};
  // Without financial entries the NFC-e screen never opens.
  abreNoDocumento(
      QStringLiteral("VN-00000003/a0"),
      [&](TEstoqueSaida* t) {
        ASSERT_TRUE(t->BtNfc->isVisible() && t->BtNfc->isEnabled());
        p.roteiro.responde(QStringLiteral("OK"));
        clica(t->BtNfc);
        EXPECT_TRUE(t->DbgVenda->hasFocus() || QApplication::focusWidget() == t->DbgVenda);
      },
      direitos);
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ana não é permitido emitir Nfce sem financeiro. Verifique !!!",
                                             "ana, deseja sair do módulo de movimentação de estoque ?"}));
  // With them: the check's findings, shown once the items' progress window has
  // closed, then the NFC-e screen on the movement, the movement screen minimised
  // under it; closed, the same movement focused again.
  p.roteiro.limpa();
  QStringList progresso;  // each command, with the number of messages shown before it
  DefineApresentadorProgresso([&](const QString&, const QString& comando, const QString&, int, int) {
    progresso << comando + u'@' + QString::number(p.roteiro.textos().size());
  });
  bool viuTela = false;
  abreNoDocumento(
      QStringLiteral("VN-00000004/a0"),
      [&](TEstoqueSaida* t) {
        p.roteiro.responde(QStringLiteral("OK"));   // the check's findings
        p.roteiro.responde(QStringLiteral("SIM"));  // leaving the NFC-e screen
        p.roteiro.janela({comoJanela<TNotaFiscalEletronicaConsumidor>([&](TNotaFiscalEletronicaConsumidor* n) {
                            viuTela = true;
                            EXPECT_TRUE(n->isActiveWindow() || QApplication::activeModalWidget() == n);
                            EXPECT_EQ(n->EdtNumeroDocumento->text(), QStringLiteral("VN-00000004/a0"));
                            EXPECT_EQ(n->EdtEmpresa->text(), QStringLiteral("LOJA"));
                            EXPECT_TRUE(t->isMinimized());
                            EXPECT_EQ(kv::impressao::IndiceAtual(), 1);
                          }),
                          tecla(Qt::Key_Escape)});
        clica(t->BtNfc);
        EXPECT_TRUE(viuTela);
        EXPECT_FALSE(t->isMinimized());
        EXPECT_EQ(t->Arq->Venda.FieldByName(QStringLiteral("numero"))->AsString(), "VN-00000004/a0");
      },
      direitos);
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("não foi configurado para emissão de nota")))
      << p.roteiro.textos().join(u'\n').toStdString();
  DefineApresentadorProgresso({});
  ASSERT_GE(progresso.size(), 2) << progresso.join(u' ').toStdString();
  EXPECT_EQ(progresso.value(0), "criar@0");
  EXPECT_EQ(progresso.value(1), "fechar@0") << progresso.join(u' ').toStdString();
  EXPECT_EQ(kv::impressao::IndiceAtual(), 0);
  kv::impressao::DefineAlvos({});
}

}  // namespace
}  // namespace kvtest
