// The till's print screens and printer routines driven headless: the printer
// chooser, ExisteImpressora, AtivaImpressora and the program's default printer,
// the text viewer's printing, the reprint of a sale with and without the right
// to reprint, and the same receipt through a raw queue of a private CUPS server
// to an AppSocket listener.
#include <QCoreApplication>

#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesGenericas_Log.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "pos/CxGeralReimprimirVendaRegras.h"
#include "pos/gui/CxCaixaImpTelas.h"
#include "pos/gui/CxGeralReimprimirVenda.h"
#include "pos/gui/GrTroco.h"
#include "pos/gui/KvImpressora.h"
#include "pos/tests/KvCupsTeste.h"
#include "pos/tests/RecibosTeste.h"
#include "reports/gui/FrmShowMemo.h"
#include "reports/gui/PreImp.h"
#include "tests/support/KvLoginTeste.h"

namespace {

using namespace kvtest::recibos;
using namespace kv::teste;
using kv::impressao::FormatoAlvo;
using kv::impressao::Impressora;
using kv::impressao::TipoImpressora;

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaTela(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class Telas : public Recibos {
protected:
  void SetUp() override {
    Recibos::SetUp();
    InstalaImpressaoRecibos();
    kv::impressao::GravaTelas();
    sessao_.Config.ListaDireitos.clear();
  }
  void TearDown() override {
    DefineAberturaEscolhaImpressora({});
    DefineAberturaTextoViewer({});
    DefineImpressaoTextoViewer({});
    DefineVisualizacaoRelatorio({});
    DefineLiberacaoSupervisor({});
    kv::impressao::DefineLeitorPapel({});
    kv::impressao::DefineNomePadraoLocal(QString());
    Recibos::TearDown();
  }
  int logs(const QString& operacao, const QString& detalhe) {
    return p_
        .valor(QStringLiteral("select count(*) from ") + TabelaLogAtual + QStringLiteral(" where operacao=") +
               EntreAspas(operacao) + QStringLiteral(" and detalhe like ") +
               EntreAspas(QLatin1Char('%') + detalhe + QLatin1Char('%')))
        .toInt();
  }
  // The reprint screen opened in the fixture's session, its number confirmed
  // with Enter after the steps.
  void reimprime(std::function<void(TCxReimprimirVenda*)> antes) {
    p_.roteiro.janela(comoJanela<TCxReimprimirVenda>([antes](TCxReimprimirVenda* f) {
      if (antes) antes(f);
      f->NumVenda->setFocus();
      tecla(Qt::Key_Return)(f);
      f->Close();
    }));
    TCxReimprimirVenda f(sessao_);
    f.Executar();
  }
  // The workstation's last sale, as the posting of a sale leaves it.
  void ultimaVenda(const QString& numero) {
    p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ultimavenda=") +
               EntreAspas(numero));
  }
  // The printer chosen and its paper: the printing routines keep them in the program.
  kvtest::GuardaGlobal escolhida_{IndiceImpressoraEscolhida}, largura_{LarguraPapelAtiva}, altura_{AlturaPapelAtiva};
};

TEST_F(Telas, OEscolhedorMostraAImpressoraAtualEATornaPadraoAoConfirmar) {
  kv::impressao::DefineIndiceAtual(2);
  p_.roteiro.janela(comoJanela<TFrmEscolherImpressora>([&](TFrmEscolherImpressora* f) {
    EXPECT_EQ(f->Caption(), QStringLiteral("Escolher Impressora"));
    EXPECT_TRUE(f->PnGeral->isVisible());
    QStringList itens;
    for (int i = 0; i < f->NomeImpressora->count(); ++i) itens << f->NomeImpressora->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("RECIBO"), QStringLiteral("LPT1"), QStringLiteral("TÉRMICA BALCÃO")}));
    EXPECT_EQ(f->NomeImpressora->currentIndex(), 2);
    capturaTela(f, QStringLiteral("escolher_impressora"));
    f->NomeImpressora->setCurrentIndex(1);
    pressiona(QStringLiteral("BtSiga"))(f);
  }));
  AbreEscolhaImpressora();
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("1"));
  EXPECT_EQ(kv::impressao::IndicePadrao(), 1);
  EXPECT_EQ(kv::impressao::IndiceAtual(), 1);

  // Enter confirms the printer shown; Esc leaves everything as it was.
  kv::impressao::DefineIndiceAtual(0);
  p_.roteiro.janela(comoJanela<TFrmEscolherImpressora>([](TFrmEscolherImpressora* f) {
    EXPECT_EQ(f->NomeImpressora->currentIndex(), 0);
    tecla(Qt::Key_Return)(f);
  }));
  AbreEscolhaImpressora();
  EXPECT_EQ(kv::impressao::IndicePadrao(), 0);
  p_.roteiro.janela(comoJanela<TFrmEscolherImpressora>([](TFrmEscolherImpressora* f) {
    f->NomeImpressora->setCurrentIndex(2);
    tecla(Qt::Key_Escape)(f);
  }));
  AbreEscolhaImpressora();
  EXPECT_EQ(kv::impressao::IndicePadrao(), 0);
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("0"));

  // A printer that left the list meanwhile is refused with a message; the chooser stays open.
  p_.roteiro.janela(comoJanela<TFrmEscolherImpressora>([&](TFrmEscolherImpressora* f) {
    f->NomeImpressora->setCurrentIndex(2);
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("r/r.prn")), FormatoAlvo::Bruto}});
    pressiona(QStringLiteral("BtSiga"))(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("não está mais disponível")));
    pressiona(QStringLiteral("BtSaida"))(f);
  }));
  AbreEscolhaImpressora();
  EXPECT_EQ(kv::impressao::IndicePadrao(), 0);
}

TEST_F(Telas, ExisteImpressoraIgnoraCaixaEEspacosEOTabletSoRegistra) {
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
  struct Caso {
    const char* nome;
    const char* mostra;
    const char* contexto;
    bool existe;
    bool mensagem;
  };
  const Caso casos[] = {
      {" recibo ", "S", "Caixa", true, false}, {"térmica balcão", "S", "Caixa", true, false},
      {"LPT1", "N", "Caixa", true, false},     {"ZEBRA", "S", "Caixa", false, true},
      {"ZEBRA", "S", "Tablet", false, false},  {"ZEBRA", "S", "pocket", false, false},
      {"ZEBRA", "N", "Caixa", false, false},   {"ZEBRA", "S", "", false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + "/" + c.contexto);
    p_.roteiro.limpa();
    EXPECT_EQ(ExisteImpressora(QString::fromUtf8(c.nome), QLatin1String(c.mostra), QString::fromUtf8(c.contexto)),
              c.existe);
    ASSERT_EQ(p_.roteiro.mensagens().size(), c.mensagem ? 1u : 0u);
    if (c.mensagem)
      EXPECT_EQ(p_.roteiro.ultima().texto,
                QStringLiteral("ana, a impressora [ZEBRA] não foi encontrada na lista de impressoras disponiveis não "
                               "será possível Imprimir !!!"));
  }
  // Every miss is logged under its context, the tablet's too.
  EXPECT_EQ(logs(QStringLiteral("Tablet"), QStringLiteral("Impressora [ZEBRA] não encontrada")), 1);
  EXPECT_EQ(logs(QStringLiteral("Caixa"), QStringLiteral("Impressora [ZEBRA] não encontrada")), 2);
  EXPECT_FALSE(ExisteImpressora(QString(), QStringLiteral("S"), QStringLiteral("Caixa")));
}

TEST_F(Telas, AtivaImpressoraEAImpressoraPadraoDoPrograma) {
  kv::impressao::DefineLeitorPapel([](const Impressora& i) {
    return i.Nome == QStringLiteral("Térmica Balcão") ? QSizeF(80, 297) : QSizeF(210, 297);
  });
  // A name: the raw printer takes it, the current printer is that one, the paper follows.
  AtivaImpressora(QStringLiteral(" Térmica Balcão "), -1);
  EXPECT_EQ(PrintDos.PrinterName, QStringLiteral("Térmica Balcão"));
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("2"));
  EXPECT_EQ(kv::impressao::IndiceAtual(), 2);
  EXPECT_EQ(LarguraPapelAtiva, QStringLiteral("800"));
  // An empty name and an index: that index is chosen, but the exact-name lookup
  // finds nothing and leaves the current printer on the default.
  AtivaImpressora(QString(), 1);
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("1"));
  EXPECT_EQ(kv::impressao::IndiceAtual(), kv::impressao::IndicePadrao());
  EXPECT_EQ(LarguraPapelAtiva, QStringLiteral("2100"));
  // An empty name and -1 keep the index chosen before.
  AtivaImpressora(QString(), -1);
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("1"));
  // A printer that is not installed: the default for the pages, its name for the raw printer.
  AtivaImpressora(QStringLiteral("ZEBRA"), -1);
  EXPECT_EQ(IndiceImpressoraEscolhida, QStringLiteral("-1"));
  EXPECT_EQ(kv::impressao::IndiceAtual(), kv::impressao::IndicePadrao());
  EXPECT_EQ(PrintDos.PrinterName, QStringLiteral("ZEBRA"));

  // The program's default: made default in this run (VerificaImpressoraPadrao
  // of the kind "laser"), the current printer follows it.
  kv::impressao::DefineIndiceAtual(-1);
  EXPECT_EQ(ImpressoraAtual(), QStringLiteral("RECIBO"));
  VerificaImpressoraPadrao(QStringLiteral("  Térmica balcão"));
  EXPECT_EQ(kv::impressao::IndicePadrao(), 2);
  EXPECT_EQ(ImpressoraAtual(), QStringLiteral("TÉRMICA BALCÃO"));
  EXPECT_EQ(NomeImpressoraAtual, QStringLiteral("Térmica Balcão"));
  EXPECT_EQ(p_.roteiro.alertas().mid(p_.roteiro.alertas().size() - 2),
            (QStringList{QStringLiteral("Verificando Impressora Padrão"), QString()}));
  PrintDos.PrinterName.clear();
  EXPECT_TRUE(PrintDos.GetDefaultPrinterName());
  EXPECT_EQ(PrintDos.PrinterName, QStringLiteral("Térmica Balcão"));
}

TEST_F(Telas, OVisualizadorDeTextoImprimePeloTipoDaImpressoraEAvisaAFalha) {
  const QStringList texto{QStringLiteral("FECHAMENTO DE CAIXA"), QStringLiteral("Dinheiro ....... 150,00")};
  // The program's shared memo holds another text: the viewer prints its own.
  kvtest::GuardaGlobal memo{Variaveis->MemoApoio, QStringList{QStringLiteral("outro texto")}};
  auto imprimeNoViewer = [&](const QString& tipo, bool captura) {
    p_.roteiro.janela(comoJanela<TShowMemoForm>([&, captura](TShowMemoForm* f) {
      if (captura) capturaTela(f, QStringLiteral("visualizador_texto"));
      pressiona(QStringLiteral("BtImprime"))(f);
      pressiona(QStringLiteral("BtSaida"))(f);
    }));
    ImprimeMemo(&texto, QString(), QStringLiteral("E"), QStringLiteral("Fechamento de Caixa"), tipo);
  };
  // A thermal kind: the viewer's own text through the driver.
  imprimeNoViewer(QStringLiteral("EPSON TM-T20"), true);
  ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
  const QString desenho = kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n'));
  EXPECT_TRUE(desenho.contains(QLatin1String("|Dinheiro ....... 150,00|"))) << desenho.toStdString();
  EXPECT_FALSE(desenho.contains(QLatin1String("outro texto")));
  // Any other kind: one raw document on the default printer.
  imprimeNoViewer(QString(), false);
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")),
            QStringList{QStringLiteral("FECHAMENTO DE CAIXA<0A><0D>\nDinheiro ....... 150,00<0A><0D>\n")});
  // A default printer that does not open is told to the operator.
  kv::impressao::DefineAlvos(
      {{QStringLiteral("RECIBO"), TipoImpressora::Dispositivo, dir_.filePath(QStringLiteral("nao/existe/lp0"))}});
  imprimeNoViewer(QString(), false);
  ASSERT_FALSE(p_.roteiro.mensagens().empty());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("não foi possível imprimir o texto")))
      << p_.roteiro.ultima().texto.toStdString();
}

TEST_F(Telas, AReimpressaoComecaNoUltimoDocumentoEImprimeComODireito) {
  EXPECT_EQ(reimpressao::NumeroInicial(QStringLiteral("VN-00000042/24"), QStringLiteral("24")),
            QStringLiteral("00000042/24"));
  EXPECT_EQ(reimpressao::NumeroInicial(QStringLiteral("  "), QStringLiteral("26")), QStringLiteral("00000000/26"));

  sessao_.Config.ListaDireitos << QStringLiteral("caixaliberareimpressao");
  sessao_.Config.CaixaPapel = QStringLiteral(" BOBINA 12 cm ");
  ultimaVenda(QStringLiteral("VN-00000042/24"));
  pagamentosNoCaixa();
  p_.roteiro.responde(QStringLiteral("SIM"));
  reimprime([](TCxReimprimirVenda* f) {
    EXPECT_EQ(f->NumVenda->Text(), QStringLiteral("00000042/24"));
    EXPECT_TRUE(f->CkVenda->isChecked());
    capturaTela(f, QStringLiteral("reimprimir_venda"));
  });
  EXPECT_EQ(p_.roteiro.textos().first(),
            QStringLiteral("ana, deseja realmente re-imprimir VN-00000042/24, Cliente [ Maria Conceição ]"));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  // The reprint prints what the sale printed.
  limpaAlvos();
  ASSERT_TRUE(imprime(QStringLiteral("BOBINA 12 cm")));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")), jobs);
  EXPECT_EQ(logs(QStringLiteral("Reimpressão"), QStringLiteral("Reimpressão de Venda [VN-00000042/24]")), 1);

  // A number not stored, and the answer "NAO": nothing printed.
  limpaAlvos();
  p_.roteiro.limpa();
  reimprime([](TCxReimprimirVenda* f) { f->NumVenda->SetText(QStringLiteral("00000099/24")); });
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, a venda de número VN-00000099/24 não foi encontrada no "
                                                      "movimento de estoque+venda."));
  p_.roteiro.responde(QStringLiteral("NAO"));
  reimprime({});
  EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty());
}

// The reprint prints the stored sale's client and seller, never those of the
// sale the till holds now; it opens on the workstation's last sale, or on an
// empty number of the year before any.
TEST_F(Telas, AReimpressaoImprimeOVendedorDaVendaGuardada) {
  sessao_.Config.ListaDireitos << QStringLiteral("caixaliberareimpressao");
  sessao_.Config.CaixaPapel = QStringLiteral("BEMATECH - TERMICA");
  ultimaVenda(QString());
  p_.roteiro.responde(QStringLiteral("SIM"));
  reimprime([](TCxReimprimirVenda* f) {
    EXPECT_TRUE(f->NumVenda->Text().startsWith(QStringLiteral("00000000/")));
    f->NumVenda->SetText(QStringLiteral("00000042/24"));
  });
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("Vend:Jose Vendedor"))) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("Cliente:Maria Concei"))) << jobs[0].toStdString();
  // The log names the sale reprinted, not the workstation's last one.
  EXPECT_EQ(logs(QStringLiteral("Reimpressão"), QStringLiteral("Reimpressão de Venda [VN-00000042/24]")), 1);
}

TEST_F(Telas, SemODireitoAReimpressaoPedeALiberacaoDoSupervisor) {
  sessao_.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  ultimaVenda(QStringLiteral("VN-00000042/24"));
  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor(
      [&](const QString& Titulo, const QString& Direito, const QString&, quint8, int, double, const QString& Detalhe) {
        pedidos << Titulo + QLatin1Char('|') + Direito + QLatin1Char('|') + Detalhe;
        return libera;
      });
  p_.roteiro.responde(QStringLiteral("SIM"));
  reimprime({});
  EXPECT_EQ(pedidos,
            QStringList{QStringLiteral(
                "Liberar Reimpressão|CaixaLiberaReimpressao|Liberação de Reimpressão venda [VN-00000042/24]")});
  EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty()) << "refused: no print";
  libera = true;
  p_.roteiro.responde(QStringLiteral("SIM"));
  reimprime({});
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 1);

  // A service order is looked up in os and printed from os and osdet; the
  // release still names a sale number.
  p_.executa(
      "insert into os (empresa,numero,cliente,vendedor,descontototal,total) values "
      "('LOJA','OS-00000007/24','Maria Conceição','José Vendedor',0,45)");
  p_.executa(
      "insert into osdet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,vldesconto,total) values "
      "('LOJA','OS-00000007/24','00009','Troca de tela','UN',1,45,0,45)");
  limpaAlvos();
  pedidos.clear();
  p_.roteiro.responde(QStringLiteral("SIM"));
  reimprime([](TCxReimprimirVenda* f) {
    f->CkOs->setChecked(true);
    f->NumVenda->SetText(QStringLiteral("00000007/24"));
  });
  EXPECT_EQ(pedidos,
            QStringList{QStringLiteral(
                "Liberar Reimpressão|CaixaLiberaReimpressao|Liberação de Reimpressão venda [VN-00000007/24]")});
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains(QLatin1String("Troca de tela"))) << jobs[0].toStdString();
}

// The change window prints the change voucher, when it closes, by the option of
// the session it is given and in that session, whatever the program's options.
TEST_F(Telas, AJanelaDoTrocoImprimeOValePelaOpcaoDaSessao) {
  kvtest::GuardaGlobal locais{Variaveis->ListaConfigLocal};
  const QStringList opcao{QStringLiteral("caixaimprimetroco")};
  for (bool ligada : {false, true}) {
    SCOPED_TRACE(ligada ? "com a opção" : "sem a opção");
    limpaAlvos();
    relogio();
    sessao_.Config.ListaConfigLocal = ligada ? opcao : QStringList();
    Variaveis->ListaConfigLocal = ligada ? QStringList() : opcao;
    p_.roteiro.janela(comoJanela<TGeralTroco>([](TGeralTroco* j) {
      EXPECT_EQ(j->PnLbTroco->text(), QStringLiteral("R$ 12,50"));
      j->TrocoOk->click();
    }));
    TGeralTroco t(sessao_);
    t.Executar(Currency(12.5), 0, 0, 0);
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), ligada ? 1 : 0);
    if (ligada) confereGolden(QStringLiteral("vale_troco"), jobs[0]);
  }
}

// A change voucher the printer did not take (its folder cannot be written) is
// told when the window closes, where it closed in silence as if printed.
TEST_F(Telas, ValeTrocoQueNaoSaiuEhAvisado) {
  kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                               QStringLiteral("/proc/sem-direito/r.prn"), kv::impressao::FormatoAlvo::Bruto}});
  kv::impressao::DefineIndicePadrao(0);
  relogio();
  sessao_.Config.ListaConfigLocal = QStringList{QStringLiteral("caixaimprimetroco")};
  p_.roteiro.janela(comoJanela<TGeralTroco>([](TGeralTroco* j) { j->TrocoOk->click(); }));
  p_.roteiro.responde("OK");  // the failure
  TGeralTroco t(sessao_);
  t.Executar(Currency(12.5), 0, 0, 0);
  EXPECT_EQ(p_.roteiro.textos().filter(QStringLiteral("não foi possível imprimir o comprovante de troco (")).size(), 1)
      << p_.roteiro.textos().join(u'\n').toStdString();
}

TEST_F(Telas, UmRelatorioImprimeNaImpressoraAtualOuVaiParaAVisualizacao) {
  kv::rel::InstalaSaidaRelatorio();
  kv::impressao::DefineLeitorCups({});
  kv::impressao::DefineIndiceAtual(2);
  TRLReport r;
  auto* corpo = new TRLBand(&r, btDetail);
  auto* titulo = new TRLLabel(corpo, QStringLiteral("Titulo"), QStringLiteral("Nota de Venda"));
  titulo->Width = 200;
  ImprimeVisualizaRelatorio(nullptr, &r, titulo, nullptr, nullptr, QStringLiteral("P"));
  EXPECT_EQ(titulo->Left, static_cast<int>((r.LarguraUtil() - 200) / 2));
  EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("termica"))).entryList(QDir::Files).size(), 1);
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  // "VNF": the margins centre the page footer band; "V" previews in the window.
  auto* rodape = new TRLBand(&r, btFooter);
  rodape->Width = 400;
  ImprimeVisualizaRelatorio(nullptr, &r, nullptr, nullptr, nullptr, QStringLiteral("VNF"));
  EXPECT_EQ(r.Margins.LeftMargin, static_cast<int>((r.LarguraPagina() - 400) / 2 / kv::rel::UnidadesPorMm));
  ASSERT_NE(PreImprime, nullptr);
  delete PreImprime;
  // A print that does not reach its printer is told.
  kv::impressao::DefineServicoSaida({});
  ImprimeVisualizaRelatorio(nullptr, &r, nullptr, nullptr, nullptr, QStringLiteral("P"));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("não foi possível imprimir o relatório")));
}

TEST_F(Telas, OCabecalhoDaEmpresaVemDoCadastroOuDosDadosDaLoja) {
  kvtest::GuardaGlobal nome{NomeEmpresa}, e1{EnderecoEmpresa1}, e2{EnderecoEmpresa2}, cnpj{CnpjEmpresa};
  NomeEmpresa = QStringLiteral("Loja Geral");
  EnderecoEmpresa1 = QStringLiteral("Endereço geral");
  EnderecoEmpresa2 = QStringLiteral("Dados gerais");
  CnpjEmpresa = QStringLiteral("11.111.111/0001-11");
  p_.executa(
      "insert into empresa (descricao,cnpj,EmpresaNomeCompleto,VendaMensagem,VendaDados,RazaoSocial) values "
      "('COMPLETA','22.222.222/0001-22','Completa Comércio Ltda','Volte sempre','Rua A, 1','Completa'),"
      "('RAZAO','33.333.333/0001-33','','','','Razão Ltda'),('NADA','44.444.444/0001-44','','','','')");
  p_.executa(
      "update empresa set endereco='Rua B, 2', bairro='Centro', cep='40000-000', telefone='3333' "
      "where descricao='RAZAO'");
  struct Caso {
    const char* empresa;
    const char* linhas;
  };
  for (const Caso& c : {Caso{"COMPLETA", "Completa Comércio Ltda|Volte sempre|Rua A, 1|22.222.222/0001-22"},
                        Caso{"RAZAO", "Razão Ltda|Rua B, 2|Centro Cep:40000-000 Tel.:3333|33.333.333/0001-33"},
                        Caso{"NADA", "Loja Geral|Endereço geral|Dados gerais|44.444.444/0001-44"},
                        Caso{"SEM CADASTRO", "Loja Geral|Endereço geral|Dados gerais|11.111.111/0001-11"}}) {
    TRLReport r;
    auto* b = new TRLBand(&r, btHeader);
    ControlesCabecalho q{new TRLLabel(b), new TRLLabel(b), new TRLLabel(b), new TRLLabel(b), nullptr};
    CabecalhoEmpresa(SessaoDoPrograma(), QString::fromUtf8(c.empresa), {}, q);
    EXPECT_EQ(
        QStringList({q.Nome->Caption, q.Mensagem->Caption, q.Dados->Caption, q.Cnpj->Caption}).join(QLatin1Char('|')),
        QString::fromUtf8(c.linhas))
        << c.empresa;
  }
  // The last company found fills the global company values.
  EXPECT_EQ(Variaveis->EmpresaCnpj, QStringLiteral("44.444.444/0001-44"));
}

// The private CUPS server of a test, with a raw queue "RECIBO_REDE" on an AppSocket listener.
class Cups : public Telas {
protected:
  void SetUp() override {
    Telas::SetUp();
    QString motivo;
    if (!cups_.inicia(QStringLiteral(KV_PASTA_CUPS), &motivo)) GTEST_SKIP() << motivo.toStdString();
    QString erro;
    ASSERT_TRUE(cups_.criaFilaBruta(QStringLiteral("RECIBO_REDE"), ouvinte_.porta(), &erro)) << erro.toStdString();
    kv::impressao::DefineLeitorCups(kv::impressao::LeDestinosCups);
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("recibo/r.prn")), FormatoAlvo::Bruto},
                                {QStringLiteral("LPT1"), TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("lpt1/r.prn")), FormatoAlvo::Bruto}});
    ASSERT_EQ(kv::impressao::NomesImpressoras().first(), QStringLiteral("RECIBO_REDE"));
  }
  void TearDown() override {
    kv::impressao::DefineLeitorCups({});
    Telas::TearDown();
  }
  QStringList recebidos() {
    QStringList l;
    for (const QByteArray& b : ouvinte_.trabalhos()) l << legivel(b);
    return l;
  }
  kvtest::OuvinteAppSocket ouvinte_;
  kvtest::ServidorCups cups_;
};

TEST_F(Cups, OReciboNaFilaBrutaChegaByteAByteComoNoArquivo) {
  for (const char* tipo : {"BOBINA 12 cm", "BOBINA 7 cm"}) {
    SCOPED_TRACE(tipo);
    limpaAlvos();
    const int antes = ouvinte_.trabalhos().size();
    kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QStringLiteral("RECIBO")));
    ASSERT_TRUE(imprime(QString::fromUtf8(tipo)));
    const QStringList arquivo = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(arquivo.size(), 1);
    kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QStringLiteral("RECIBO_REDE")));
    ASSERT_TRUE(imprime(QString::fromUtf8(tipo))) << cups_.log().toStdString();
    ASSERT_TRUE(ouvinte_.aguarda(antes + 1, 30000)) << cups_.log().toStdString();
    EXPECT_EQ(recebidos().at(antes), arquivo.first());
  }
  // The drawer pulse of an Epson kind: two jobs of the seven bytes.
  TCaixaImpressao c;
  EXPECT_TRUE(c.AbrirGavetaNaoFiscal(QStringLiteral("EPSON TM-T20")));
  ASSERT_TRUE(ouvinte_.aguarda(4, 30000)) << cups_.log().toStdString();
  EXPECT_EQ(recebidos().mid(2), QStringList(2, QStringLiteral("<1B>p<00><0A>d<0A><0D>\n")));
}

TEST_F(Cups, UmaImpressoraQueNaoAbreEAvisadaEAReimpressaoImprimeDepois) {
  sessao_.Config.ListaDireitos << QStringLiteral("caixaliberareimpressao");
  const QString papel = QStringLiteral("BOBINA 12 cm");
  ultimaVenda(QStringLiteral("VN-00000042/24"));
  pagamentosNoCaixa();
  const QString lp0 = dir_.filePath(QStringLiteral("dev/lp0"));
  kv::impressao::DefineAlvos({{QStringLiteral("USB"), TipoImpressora::Dispositivo, lp0},
                              {QStringLiteral("RECIBO"), TipoImpressora::Arquivo,
                               dir_.filePath(QStringLiteral("recibo/r.prn")), FormatoAlvo::Bruto}});
  ASSERT_TRUE(imprime(papel));
  const QString esperado = trabalhos(QStringLiteral("recibo")).first();
  QString erro;
  ASSERT_TRUE(cups_.para(QStringLiteral("RECIBO_REDE"), &erro)) << erro.toStdString();
  struct Caso {
    const char* impressora;
    const char* motivo;
  };
  for (const Caso& c : {Caso{"RECIBO_REDE", "a fila de impressão RECIBO_REDE está parada"},
                        Caso{"USB", "não foi possível abrir o dispositivo"}}) {
    SCOPED_TRACE(c.impressora);
    kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QLatin1String(c.impressora)));
    p_.roteiro.limpa();
    EXPECT_FALSE(imprime(papel));
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QString::fromUtf8(c.motivo)))
        << p_.roteiro.ultima().texto.toStdString();
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QLatin1String("Reimprimir Venda")));
  }
  EXPECT_TRUE(ouvinte_.trabalhos().isEmpty());
  EXPECT_EQ(p_.valor("select count(*) from venda where numero='VN-00000042/24'"), QStringLiteral("1"));

  // The queue back on, the device plugged in: the reprint prints the receipt.
  ASSERT_TRUE(cups_.retoma(QStringLiteral("RECIBO_REDE"), &erro)) << erro.toStdString();
  QDir().mkpath(QFileInfo(lp0).absolutePath());
  QFile dispositivo(lp0);
  ASSERT_TRUE(dispositivo.open(QIODevice::WriteOnly));
  dispositivo.close();
  for (const char* impressora : {"RECIBO_REDE", "USB"}) {
    kv::impressao::DefineIndicePadrao(kv::impressao::IndiceImpressora(QLatin1String(impressora)));
    p_.roteiro.responde(QStringLiteral("SIM"));
    reimprime({});
  }
  ASSERT_TRUE(ouvinte_.aguarda(1, 30000)) << cups_.log().toStdString();
  EXPECT_EQ(recebidos(), QStringList{esperado});
  ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(legivel(dispositivo.readAll()), esperado);
}

}  // namespace
