// The till's NFC-e dialog driven as the cashier would, on the test server and the
// local test authority: an empty number takes the last sale; a sale with an
// exchange item and a till without the NFC-e operation code are refused before
// anything is written; a movement not found is told; the consumer's CPF window
// opens with the sale's client, the movement is completed even when the question
// is declined, and "SIM" issues the NFC-e through the screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/SessaoPrograma.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvLoginTeste.h"

using namespace kvtest::nfce;
using namespace kv::teste;

namespace {

TEST(CxNotaFiscalRegras, TabelaENumeroVazio) {
  const std::pair<const char*, const char*> tabelas[] = {{"OS-00000012/01", "os"},
                                                         {"DAV-0000001", "os"},
                                                         {"VN-00000012/01", "venda"},
                                                         {"DV-00000012/01", "venda"},
                                                         {"", "venda"}};
  for (const auto& [numero, tabela] : tabelas)
    EXPECT_EQ(cxnotafiscal::TabelaDoMovimento(QString::fromLatin1(numero)), QLatin1String(tabela)) << numero;
  for (const char* vazio : {"", "__-________/__", "  -        /  "})
    EXPECT_TRUE(cxnotafiscal::NumeroVazio(QString::fromLatin1(vazio))) << vazio;
  EXPECT_FALSE(cxnotafiscal::NumeroVazio(QStringLiteral("VN-00000001/a0")));
}

class CxNotaFiscal : public NFCe {
protected:
  void SetUp() override {
    NFCe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    CaixaCfopNfcecab = QStringLiteral("5102");
    cxnotafiscal::DefineDocumentoConsumidorNFCe([this](const QString& c) { clientesCpf << c; });
  }
  void TearDown() override {
    cxnotafiscal::DefineDocumentoConsumidorNFCe({});
    NFCe::TearDown();
  }
  // The dialog as the till opens it (with the till's last sale), driven by the steps.
  void abre(std::vector<Acao> passos) {
    p.roteiro.janela(std::move(passos));
    AbreNotaFiscalCaixa(nullptr, ultimaDoCaixa);
  }
  QString movimento(const QString& numero) {
    return p.valor(
        QStringLiteral("select concat(natureza,'|',coalesce(modelo,'')) from venda where numero='%1'").arg(numero));
  }

  QStringList clientesCpf;
  kvtest::GuardaEmpresa empresa_;
  kvtest::GuardaGlobal cfop_{CaixaCfopNfcecab};
  QString ultimaDoCaixa;  // the last sale the till's sale value knows
};

TEST_F(CxNotaFiscal, RecusaTrocaESemCfopAntesDeEscreverENaoAchaMovimento) {
  const QString numero = venda(701, QStringLiteral("DINHEIRO"));
  p.executa("update venda set natureza='5405', modelo='' where numero='VN-00000701/a0'");
  p.executa("update vendadet set tipo='X' where numero='VN-00000701/a0' limit 1");
  ultimaDoCaixa = numero;
  abre({comoJanela<TCxNotaFiscal>([&](TCxNotaFiscal* f) { EXPECT_EQ(f->NumVenda->Text(), numero); }),
        tecla(Qt::Key_Return),  // exchange item
        comoJanela<TCxNotaFiscal>([](TCxNotaFiscal*) { CaixaCfopNfcecab.clear(); }),
        tecla(Qt::Key_Return),  // no operation code
        comoJanela<TCxNotaFiscal>([](TCxNotaFiscal* f) {
          CaixaCfopNfcecab = QStringLiteral("5102");
          f->NumVenda->SetText(QStringLiteral("VN-00000999/A0"));
        }),
        tecla(Qt::Key_Return),  // not found
        tecla(Qt::Key_Escape)});
  const QStringList t = p.roteiro.textos();
  ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
  EXPECT_EQ(t[0],
            "ana, no movimento indicado existem itens de troca e a nota fiscal de consumidor eletrônica não contempla "
            "troca de produtos!\r\nA operação será abortada!");
  EXPECT_EQ(t[1],
            "ana, não é possível emitir a NFC-e diretamente pois não foi definido na configuração a CFOP será "
            "necessário va em configuração + variaveis globais !!!");
  EXPECT_EQ(t[2], "ana, não foi encontrada venda [LOJA VN-00000999/A0] !!!");
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Atenção");
  // Refused before anything was written; the CPF was asked for the sale not found only.
  EXPECT_EQ(movimento(numero), "5405|");
  EXPECT_EQ(clientesCpf, QStringList{QString()});
}

// The model becomes 65 unless the movement holds the number of a note of
// another model (an NF-e or a CF-e issued for it): that note keeps its model.
TEST_F(CxNotaFiscal, ModeloDeNotaJaNumeradaFica) {
  struct Caso {
    const char *modelo, *nf, *fica;
    bool mudou;
  } casos[] = {{"", "", "65", true},          {"55", "", "65", true},       {"55", "000000", "65", true},
               {"", "000045", "65", true},    {"55", "000045", "55", false}, {"59", "123456", "59", false}};
  int n = 711;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + "/" + c.nf);
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update venda set natureza='5102',modelo='%1',nf='%2' where numero='%3'")
                  .arg(QLatin1String(c.modelo), QLatin1String(c.nf), numero));
    QString recusa;
    const cxnotafiscal::Completado r =
        cxnotafiscal::CompletaDados(&KvDb->Rede, QStringLiteral("LOJA"), numero, QStringLiteral("5102"), &recusa);
    EXPECT_TRUE(r.Achou);
    EXPECT_EQ(r.Modelo, c.mudou);
    EXPECT_EQ(movimento(numero), QStringLiteral("5102|") + QLatin1String(c.fica));
  }
}

// The till's operation code replaces the movement's nature only while no note
// issued for it states another: a movement numbered with an NF-e or a CF-e, or
// whose NFC-e is authorised, keeps its nature; one whose NFC-e still waits for
// the authority (built again when sent) takes it.
TEST_F(CxNotaFiscal, NaturezaDeNotaEmitidaFica) {
  struct Caso {
    const char *modelo, *nf, *autorizacao, *fica;
  } casos[] = {{"", "", nullptr, "5102"},
               {"55", "000045", nullptr, "6102"},
               {"59", "123456", nullptr, "6102"},
               {"65", "000046", "Autorizado", "6102"},
               {"65", "000047", "NFCEOFFLINE", "6102"},
               {"65", "000048", "Pendente Autorização", "5102"}};
  int n = 721;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + "/" + c.nf + "/" + (c.autorizacao ? c.autorizacao : ""));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update venda set natureza='6102',modelo='%1',nf='%2' where numero='%3'")
                  .arg(QLatin1String(c.modelo), QLatin1String(c.nf), numero));
    if (c.autorizacao)
      p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values "
                               "('LOJA','%1','%2','NFC','%3')")
                    .arg(numero, QLatin1String(c.nf), QString::fromUtf8(c.autorizacao)));
    QString recusa;
    const cxnotafiscal::Completado r =
        cxnotafiscal::CompletaDados(&KvDb->Rede, QStringLiteral("LOJA"), numero, QStringLiteral("5102"), &recusa);
    EXPECT_TRUE(r.Achou);
    EXPECT_EQ(r.Natureza, QLatin1String(c.fica) == u"5102");
    EXPECT_EQ(movimento(numero).section(u'|', 0, 0), QLatin1String(c.fica));
  }
}

TEST_F(CxNotaFiscal, NumeroVazioLeUltimaVendaECompletaMesmoRecusandoAPergunta) {
  const QString numero = venda(702, QStringLiteral("DINHEIRO"));
  const QString outra = venda(703, QStringLiteral("DINHEIRO"));
  p.executa("update venda set natureza='5405', modelo='' where numero like 'VN-0000070%'");
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ultimavenda='") + numero +
                  u'\'');
  p.roteiro.responde(QStringLiteral("NAO"));
  abre({comoJanela<TCxNotaFiscal>([&](TCxNotaFiscal* f) {
          EXPECT_EQ(f->NumVenda->Text(), numero);
          EXPECT_EQ(f->windowTitle(), "Emitir nota fiscal consumidor eletrônica");
          EXPECT_TRUE(f->CkSolicitarCpf->isChecked());
        }),
        tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, deseja emitir NFC-e da venda [" + numero + "] ?"});
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, " Responda  !!!");
  EXPECT_EQ(clientesCpf, QStringList{"CONSUMIDOR"});
  EXPECT_EQ(movimento(numero), "5102|65");
  EXPECT_EQ(movimento(outra), "5405|");
  EXPECT_EQ(p.valor("select count(*) from danfe"), "0");

  // With the CPF box off (toggled by its label) the window is not opened.
  clientesCpf.clear();
  p.roteiro.responde(QStringLiteral("NAO"));
  abre({comoJanela<TCxNotaFiscal>([](TCxNotaFiscal* f) {
          kv::Eventos(f->LbolicitarCPF)->OnClick(f->LbolicitarCPF);
          EXPECT_FALSE(f->CkSolicitarCpf->isChecked());
        }),
        tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
  EXPECT_TRUE(clientesCpf.isEmpty());
}

// The workstation's last sale is read from the session's settings table, whatever
// workstation the program holds; the till's own last sale goes first.
TEST_F(CxNotaFiscal, UltimaVendaDaTabelaDaSessao) {
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ultimavenda='VN-1'"));
  ExecutaSqlLocal(QStringLiteral("drop table if exists configgrl07"));
  ExecutaSqlLocal(QStringLiteral("create table configgrl07 select * from ") + TabelaConfigMaquina);
  ExecutaSqlLocal(QStringLiteral("update configgrl07 set ultimavenda='VN-7'"));
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.TabelaConfig = QStringLiteral("configgrl07");
  {
    kvtest::ProgramaAoContrario contrario;
    EXPECT_EQ(cxnotafiscal::UltimaVenda(sessao), "VN-7");
    EXPECT_EQ(cxnotafiscal::UltimaVenda(sessao, QStringLiteral("VN-2")), "VN-2");
  }
  ExecutaSqlLocal(QStringLiteral("drop table configgrl07"));
}

// The cashier types over the last sale's number another one whole, as it is read
// (dash and slash too): that movement is the one taken.
TEST_F(CxNotaFiscal, NumeroDigitadoComoSeLeAchaOMovimento) {
  const QString numero = venda(704, QStringLiteral("DINHEIRO"));
  ultimaDoCaixa = venda(705, QStringLiteral("DINHEIRO"));
  p.executa("update venda set natureza='5405', modelo='' where numero like 'VN-0000070%'");
  p.roteiro.responde(QStringLiteral("NAO"));
  QString digitado;
  abre({comoJanela<TCxNotaFiscal>([&](TCxNotaFiscal* f) { EXPECT_EQ(f->NumVenda->Text(), ultimaDoCaixa); }),
        digita(QStringLiteral("VN-00000704/a0")),
        comoJanela<TCxNotaFiscal>([&](TCxNotaFiscal* f) { digitado = f->NumVenda->Text(); }), tecla(Qt::Key_Return),
        tecla(Qt::Key_Escape)});
  EXPECT_EQ(digitado.toUpper(), numero.toUpper());
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, deseja emitir NFC-e da venda [" + digitado + "] ?"});
  EXPECT_EQ(movimento(numero), "5102|65");
  EXPECT_EQ(movimento(ultimaDoCaixa), "5405|");
}

TEST_F(CxNotaFiscal, SimEmiteANotaPelaTela) {
  const QString numero = venda(704, QStringLiteral("DINHEIRO"));
  p.executa("update venda set modelo='' where numero='VN-00000704/a0'");
  {
    nfcetela::FluxoNFCe c;
    c.Empresa = QStringLiteral("LOJA");
    c.GravarConfiguracao();
  }
  p.executa("update configgeral set cstpis='01',cstcofins='01'");
  p.executa("update pais set codigo='01058' where pais='BRASIL'");
  ultimaDoCaixa = numero;
  p.roteiro.responde(QStringLiteral("SIM"));
  abre({tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
  EXPECT_EQ(aut->notasAutorizadas(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_EQ(movimento(numero), "5102|65");
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TNotaFiscalEletronicaConsumidor*>(w)) delete t;
}

}  // namespace
