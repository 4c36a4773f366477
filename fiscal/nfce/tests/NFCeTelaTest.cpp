// The NFC-e screen driven headless on the test server: the register list with its
// filter and pictures, the error handler of the screen's lifetime, the load of a
// stored sale (issuer, recipient, the CPF typed at the till, transport, numbers
// repaired from a stored XML, the printer), the referenced documents, the XML
// download parties and the carrier page.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QTabBar>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>

#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressorasNFCeTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

using namespace kv::teste;
using nfcetela::FluxoNFCe;

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaTela(QWidget* janela, const QString& nome) {
  // Without the variable, or with a null window, nothing below runs, so an ordinary test run does
  // not resize or show the window here. With it, the events are processed between show and grab so
  // that pending layout and painting are done before the picture is taken.
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  janela->resize(1100, 680);
  janela->show();
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Base fixture: a test database whose working tables start empty, a logged-in user named ana, and
// guards on the globals that SetUp and the tests change. The tests build their own screen, mostly
// on the stack, and check three places: its widgets, the database rows and the messages kept in
// p_.roteiro.
class TelaNFCe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // This nickname opens the messages the tests compare, as in "ana, e-mail enviado com
    // sucesso!", so changing it here breaks those expectations.
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    kvtest::DireitosDoLogado().clear();
    // Several tests count whole tables without a where clause, or update venda without one, so a
    // leftover row would change their result. The empresa and configfiscal tables are not emptied
    // here: a test that depends on their contents sets them itself.
    for (const char* t :
         {"danfe", "venda", "vendadet", "os", "osdet", "cliente", "fornec", "transpor", "nfeconhecimento", "estoque"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    // The till's table carries the machine number in its name. The name and the table must both
    // exist before the delete below, which leaves the till without a typed CPF or customer until a
    // test inserts one.
    TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
    p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    p_.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
  }
  // Inserts one NFC-e of company LOJA into the register. The access key is made from the number:
  // nf 000102 gives 3524000102. Values go through EntreAspas so that an apostrophe or a backslash
  // stays data, and the multi-argument arg() replaces the places in one pass, so a "%1" inside a
  // value would not be replaced again.
  void registro(const QString& numero, const QString& nf, const QString& cliente, const QString& status,
                const QString& xml = QString()) {
    p_.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,"
                              "xmlx) values ('LOJA',%1,%2,%3,%4,'NFC',%5,%6)")
                   .arg(EntreAspas(numero), EntreAspas(nf), EntreAspas(cliente), EntreAspas(status),
                        EntreAspas(QStringLiteral("3524") + nf), EntreAspas(xml)));
  }
  // Declared first, so it is destroyed last: the guards below end while the test database object
  // still exists.
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  // The guards are built with the fixture, before SetUp gives TabelaBalcaoMaquina its test name,
  // so they meet each global as it was before the test. A test that changes another global has to
  // put it back by its own means.
  kvtest::GuardaGlobal sistema_{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)}, balcao_{TabelaBalcaoMaquina},
      impressora_{ImpressoraNotaConsumidor}, escolhida_{IndiceImpressoraEscolhida}, final_{emitirnfcefinalvenda};
};

// The four notes cover the two characters that can break an SQL text, an apostrophe and a
// backslash, and three different states. In the count below, the C++ literal holds two
// backslashes, which the server reads as one, matching the single backslash given to registro.
TEST_F(TelaNFCe, ListaFiltradaComFigurasEClientesComApostrofoEBarra) {
  registro(QStringLiteral("VN-00000001/24"), QStringLiteral("000101"), QStringLiteral("O'BRIEN MERCEARIA"),
           QStringLiteral("Autorizado"));
  registro(QStringLiteral("VN-00000002/24"), QStringLiteral("000102"), QStringLiteral("CASA A\\B"),
           QStringLiteral("Autorizado"));
  registro(QStringLiteral("VN-00000003/24"), QStringLiteral("000103"), QStringLiteral("OUTRO"), QStringLiteral("FSDA"));
  registro(QStringLiteral("VN-00000004/24"), QStringLiteral("000104"), QStringLiteral("OUTRO"),
           QStringLiteral("Cancelada"));
  // Two of the four notes have a movement. The first is from March with an empty tiponota, which
  // the list is expected to turn into E; the third is from April and is the one note the period
  // filter further down may keep.
  p_.executa(
      "insert into venda (empresa,numero,data,emissao,tiponota,natureza) values "
      "('LOJA','VN-00000001/24','2024-03-05','2024-03-05 10:00:00','','5102'),"
      "('LOJA','VN-00000003/24','2024-04-01','2024-04-01 09:00:00','E','5102')");
  // Stored verbatim.
  EXPECT_EQ(p_.valor("select count(*) from danfe where cliente='CASA A\\\\B'"), "1");

  TNotaFiscalEletronicaConsumidor f;
  // Part of the name is enough: "O'BRIEN" finds "O'BRIEN MERCEARIA". The count is asserted before
  // a cell is read, since a row that is not there would give an empty value and a less clear
  // failure.
  f.NotaFiscalCliente->setText(QStringLiteral("O'BRIEN"));
  f.FiltroSigaClick(&f);
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(f.DbgNFE->model()->index(0, 2).data().toString(), QStringLiteral("O'BRIEN MERCEARIA"));
  EXPECT_TRUE(f.DanfFiltroOn->isVisibleTo(&f));
  EXPECT_FALSE(f.DanfFiltroOff->isVisibleTo(&f));
  // The computed columns are read for a painted row and mark its movement issued.
  EXPECT_EQ(f.DbgNFE->model()->index(0, 3).data().toString().left(10), QStringLiteral("05/03/2024"));
  // The movement was inserted with an empty tiponota and nothing in the test updates it, so the E
  // comes from the list itself. The query has to stay after the cell reads above.
  EXPECT_EQ(p_.valor("select tiponota from venda where numero='VN-00000001/24'"), "E");

  f.NotaFiscalCliente->setText(QStringLiteral("CASA A\\B"));
  f.FiltroSigaClick(&f);
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 1);
  // These fields show the list's current row without a click on it: the filter alone moved them to
  // the second note, whose key is 3524 followed by 000102.
  EXPECT_EQ(f.DbEmpresa->text(), QStringLiteral("LOJA"));
  EXPECT_EQ(f.DbDanfe->text(), QStringLiteral("3524000102"));

  // Every state, and a period on the movements' issue dates.
  f.NotaFiscalCliente->clear();
  // The state filter does not start empty on a new screen. Unless it is cleared too, the FSDA and
  // Cancelada notes stay out and the count of 4 is not reached.
  f.NotaFiscalStatus->clear();
  f.FiltroSigaClick(&f);
  EXPECT_EQ(f.DbgNFE->model()->rowCount(), 4);
  f.EmissaoInicio->setText(QStringLiteral("01/04/2024 00:00"));
  f.EmissaoFim->setText(QStringLiteral("30/04/2024 23:59"));
  f.FiltroSigaClick(&f);
  // From 01/04 to 30/04 the March movement falls out, and the two notes without a movement have no
  // issue date to compare, which leaves the note in state FSDA.
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(f.DbgNFE->model()->index(0, 5).data().toString(), QStringLiteral("FSDA"));

  // One end only: the message, and the list stays.
  f.EmissaoInicio->setText(QStringLiteral("  /  /       :  "));
  f.FiltroSigaClick(&f);
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana") + QString::fromUtf8(nfcetela::MensagemPeriodo));
  EXPECT_EQ(f.DbgNFE->model()->rowCount(), 1);
  // Both days left blank, the rest typed: refused naming the start, never every
  // note listed.
  for (QLineEdit* e : {f.EmissaoInicio, f.EmissaoFim}) {
    e->setFocus();
    e->clear();
    // Position 3 is just after the day and its slash. The digits then fill month, year, hour and
    // minute, the mask stepping over its separators: 0420240000 becomes month 04, year 2024,
    // 00:00, and the day stays blank.
    e->setCursorPosition(3);
    QTest::keyClicks(e, e == f.EmissaoInicio ? QStringLiteral("0420240000") : QStringLiteral("0420242359"));
  }
  f.FiltroSigaClick(&f);
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, a data de emissão inicial informada não é válida, verifique!"));
  EXPECT_EQ(f.DbgNFE->model()->rowCount(), 1);
  // A blank inside the start's day ("5 /04/2024", the month typed after one
  // digit) is refused as well, where the period began on the 5th.
  f.EmissaoInicio->setFocus();
  // The field still holds the date of the previous case, so it is emptied first. The 5 lands in
  // the first place of the day and the jump to position 3 leaves the second place blank.
  f.EmissaoInicio->clear();
  QTest::keyClicks(f.EmissaoInicio, QStringLiteral("5"));
  f.EmissaoInicio->setCursorPosition(3);
  QTest::keyClicks(f.EmissaoInicio, QStringLiteral("0420240000"));
  // Checks that the typing really left the 5 in the first place. If the mask moved it, the refusal
  // below would be about some other text.
  ASSERT_TRUE(f.EmissaoInicio->displayText().startsWith(QStringLiteral("5")));
  // With the script emptied here, the comparison of the whole list proves that exactly one message
  // came out, not just that the last one is right.
  p_.roteiro.limpa();
  f.FiltroSigaClick(&f);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("ana, a data de emissão inicial informada não é válida, verifique!")});
  EXPECT_EQ(f.DbgNFE->model()->rowCount(), 1);
  capturaTela(&f, QStringLiteral("nfce_lista"));
  f.DanfFiltroOffClick(&f);
  capturaTela(&f, QStringLiteral("nfce_filtro"));
}

// "Gerar e enviar" on the screen opened from the menu, with no movement loaded,
// says so: no statement on an empty table, no question of contingency, and the
// company's emission stays as it was.
TEST_F(TelaNFCe, GerarSemMovimentoCarregadoSoAvisa) {
  TNotaFiscalEletronicaConsumidor f;
  f.resize(1100, 680);
  f.show();
  // The coalesce gives an empty text when the table has no row, so the same query can be compared
  // before and after the click whether or not the company has a configuration.
  const QString antes = p_.valor("select coalesce(max(nfceformaemissao),'') from configfiscal");
  kvtest::clica(f.btnCriarEnviar);
  // The number of messages is checked as well as the text: a contingency question asked after the
  // warning would raise it to two.
  ASSERT_EQ(p_.roteiro.textos().size(), 1) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.roteiro.ultima().texto,
            QStringLiteral("ana, nenhum movimento foi carregado na tela para gerar a NFC-e !!!"));
  EXPECT_EQ(p_.valor("select coalesce(max(nfceformaemissao),'') from configfiscal"), antes);
}

// "Download schemas" puts the program's own schema package back into the
// program folder, whatever is left there, and says where.
TEST_F(TelaNFCe, DownloadSchemasReinstalaOPacoteDoPrograma) {
  // This gives origem, the path of the shared package's file, which is compared byte by byte with
  // the installed one at the end.
  KV_REQUER_COMPARTILHADO(origem, "schemas/nfe/PL_009_V4/procNFe_v4.00.xsd");
  InstalaServicosSchemas();  // as the program does at its start
  // The folder is removed after the services are installed and before the button is used, so the
  // file read at the end must have been put back after this point.
  QDir(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400"))).removeRecursively();
  TNotaFiscalEletronicaConsumidor f;
  p_.roteiro.limpa();
  // The handler is called directly through the event table, so the screen need not be shown and no
  // mouse position matters.
  kv::Eventos(f.BtDownload)->OnClick(f.BtDownload);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("Schemas da NF-e e da NFC-e instalados em ") +
                                             QDir::toNativeSeparators(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400"))) +
                                             u'.'});
  QFile instalado(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400\\procNFe_v4.00.xsd"))), pacote(origem);
  ASSERT_TRUE(instalado.open(QIODevice::ReadOnly));
  ASSERT_TRUE(pacote.open(QIODevice::ReadOnly));
  EXPECT_EQ(instalado.readAll(), pacote.readAll());
}

// The key search of the referenced documents shows the latest 50 NFC-e in the
// register list and leaves the typed key as it was.
TEST_F(TelaNFCe, BuscaDeChaveMostraAsUltimasNFCe) {
  // Numbers are padded with zeros: i = 7 gives movement VN-00000007/24 and note 000007. Note 52 is
  // then turned into an NFE, so 51 NFC-e remain, one more than the list may show.
  for (int i = 1; i <= 52; ++i)
    registro(QStringLiteral("VN-%1/24").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
             QStringLiteral("CLIENTE"), QStringLiteral("Autorizado"));
  p_.executa("update danfe set tiponfcnfe='NFE' where notafiscal='000052'");
  TNotaFiscalEletronicaConsumidor f;
  f.resize(1100, 680);
  // The window has to be shown, because isVisible() is true for a child only when its whole chain
  // of parents is visible.
  f.show();
  f.CbTipoReferencia->setCurrentIndex(0);
  kvtest::clica(f.SpeedButton2);
  ASSERT_TRUE(f.PnReferencias->isVisible());
  // This is the beginning that all the generated keys share. It shows that a half-typed key
  // neither narrows the list nor gets replaced by the search.
  f.EdtRefChaveAcesso->setText(QStringLiteral("3524"));
  kvtest::clica(f.ImgPesqChave);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Referênciadas"));
  EXPECT_FALSE(f.PnReferencias->isVisible());
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 50);
  // Newest first: 52 is no NFC-e, so the rows run from 51 down to 2 and note 1 is the one cut off
  // by the limit of 50.
  EXPECT_EQ(f.DbgNFE->model()->index(0, 1).data().toString(), QStringLiteral("000051"));
  EXPECT_EQ(f.DbgNFE->model()->index(49, 1).data().toString(), QStringLiteral("000002"));
  EXPECT_EQ(f.EdtRefChaveAcesso->text(), QStringLiteral("3524"));
}

// The date labels of the filter open the calendar and write the date picked; a
// right click on the print button opens the screen's help.
TEST_F(TelaNFCe, CalendarioNasDatasEAjudaNoBotaoDeImpressao) {
  TNotaFiscalEletronicaConsumidor f;
  for (QLineEdit* edicao : {f.EmissaoInicio, f.EmissaoFim}) {
    edicao->clear();
    // The answer is queued before the click that opens the calendar, since the window takes it
    // from the script while the click is still being handled.
    p_.roteiro.janela(pressiona("BtOk"));
    kv::Eventos(edicao == f.EmissaoInicio ? f.LbEmissaoInicio : f.LbEmissaoFim)->OnClick(&f);
    // The day picked depends on when the test runs, so what is checked is that the first ten
    // characters form a real date. The rest of the field is the time.
    EXPECT_TRUE(QDate::fromString(edicao->text().left(10), QStringLiteral("dd/MM/yyyy")).isValid())
        << edicao->text().toStdString();
  }
  kv::Eventos(f.btnImprimir)->OnMouseDown(f.btnImprimir, mbRight, {}, 0, 0);
  EXPECT_TRUE(f.property("HelpFile").toString().contains(QStringLiteral("help_nfce")))
      << f.property("HelpFile").toString().toStdString();
}

// The panels' push buttons take their pictures from the program folder; a
// picture missing on disk leaves its button bare.
TEST_F(TelaNFCe, FigurasDosBotoesDosPaineis) {
  // The picture files are written under the test's own program folder, at the relative paths the
  // screen looks up.
  const QDir pasta(p_.amb.pasta());
  ASSERT_TRUE(pasta.mkpath(QStringLiteral("btn")) && pasta.mkpath(QStringLiteral("bmp")));
  const QStringList arquivos{pasta.filePath(QStringLiteral("btn/PeqSiga1.bmp")),
                             pasta.filePath(QStringLiteral("bmp/gravar.bmp"))};
  QImage figura(16, 16, QImage::Format_RGB32);
  figura.fill(Qt::green);
  for (const QString& a : arquivos) ASSERT_TRUE(figura.save(a, "BMP")) << a.toStdString();
  TNotaFiscalEletronicaConsumidor f;
  // The files are deleted as soon as the screen exists. A button that passes below therefore got
  // its picture during construction, not by a later look at the disk.
  for (const QString& a : arquivos) QFile::remove(a);
  // The element type is spelled out because a braced list in a range-for must have one type, and
  // this lets pointers to different button classes stand together as QAbstractButton.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f.FiltroSiga, f.btnSalvarConfig, f.btnSalvarProxy,
                                                                    f.btnSalvarDanfe, f.BtSalvarTransporte})
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  // No file was written for the pictures of these two, so they show the other case: a picture that
  // cannot be found is no error and leaves a null icon.
  for (QAbstractButton* b : {f.FiltroSaida, f.BtnSaida})
    EXPECT_TRUE(b->icon().isNull()) << b->objectName().toStdString();
  f.DanfFiltroOffClick(&f);
  capturaTela(&f, QStringLiteral("nfce_filtro_figuras"));
}

TEST_F(TelaNFCe, ExcluirPedeLiberacaoDoSupervisor) {
  registro(QStringLiteral("VN-00000001/24"), QStringLiteral("000101"), QStringLiteral("A"),
           QStringLiteral("Pendente Autorização"));
  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor(
      [&](const QString& t, const QString& d, const QString&, quint8, int, double, const QString& detalhe) {
        pedidos << t + u'|' + d + u'|' + detalhe;
        return libera;
      });
  TNotaFiscalEletronicaConsumidor f;
  // The note is pending, a state the screen's initial filter may leave out. With no current row
  // there would be nothing to delete and no request to the supervisor.
  f.NotaFiscalStatus->clear();
  f.FiltroSigaClick(&f);
  f.ImExcluirClick(&f);
  // Refused: the request was made, yet the row is still there. The same click with libera set to
  // true then removes it both from the table and from the list.
  EXPECT_EQ(p_.valor("select count(*) from danfe"), "1");
  libera = true;
  f.ImExcluirClick(&f);
  EXPECT_EQ(p_.valor("select count(*) from danfe"), "0");
  EXPECT_EQ(f.DbgNFE->model()->rowCount(), 0);
  // Index 1 is the second request, the one that was granted. Its detail names company and
  // movement. value() gives an empty text for an index out of range, so a request that was not
  // made fails the comparison instead of crashing.
  EXPECT_EQ(pedidos.value(1), QStringLiteral("Excluir danfe NFCe|nfceexcluirdanfe|excluído danfe do movimento [LOJA "
                                             "VN-00000001/24]"));
  DefineLiberacaoSupervisor({});
}

TEST_F(TelaNFCe, ErrosVaoParaATelaSoEnquantoElaExiste) {
  QStringList doPrograma;
  // The program's own handler is installed before the screen is built. The screen puts its handler
  // in front of it while it lives and must give this one back when it is destroyed.
  kv::defineManipuladorErro([&](const QString& m) { doPrograma << m; });
  {
    TNotaFiscalEletronicaConsumidor f;
    kv::trataErro(QStringLiteral("  falhou a leitura  "));
    // The screen trims the blanks around the error and puts the user's name in front. The empty
    // doPrograma below shows that the error went to one handler, not to both.
    EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, aconteceu o seguinte erro: \r\nfalhou a leitura"));
    EXPECT_TRUE(doPrograma.isEmpty());
    // An unattended screen keeps quiet.
    f.Fluxo->Orientada = true;
    p_.roteiro.limpa();
    kv::trataErro(QStringLiteral("sem janela"));
    EXPECT_TRUE(p_.roteiro.mensagens().empty());
  }
  // The screen went out of scope with the block above, so this error must arrive at the program's
  // handler. That handler refers to doPrograma, a local, so it is taken away before the test ends.
  kv::trataErro(QStringLiteral("depois"));
  EXPECT_EQ(doPrograma, QStringList{QStringLiteral("depois")});
  kv::defineManipuladorErro({});
}

// Adds a complete company, one customer and one stored sale, VN-00000042/24, to the empty base.
// Its values are chosen so that the tests can see what the load changes: a number without zeros, a
// numeric code of 0, an empty destinatario and quantities with decimals.
class CargaNFCe : public TelaNFCe {
protected:
  void SetUp() override {
    // The base goes first, as it creates the session and empties the tables filled below. In the
    // other order it would delete the sale and the customer again.
    TelaNFCe::SetUp();
    p_.executa(
        "update empresa set cnpj='11.222.333/0001-81',fantasia='Loja Centro',InscricaoEstadual='110.042.490.114',"
        "RazaoSocial='Loja Centro Comércio Ltda',Cidade='São Paulo',SiglaEstado='SP',Endereco='Rua Augusta',"
        "numero='100',bairro='Consolação',cep='01305-000',telefone='(11) 3333-0000',"
        "SpedContadorCnpj='',SpedContadorCpf='123.456.789-09',serienotafiscal='1' where descricao='LOJA'");
    // An update that matches no row is no error, so the count decides whether the company has to
    // be inserted. The insert carries the fields the tests compare, not the full address.
    if (p_.valor("select count(*) from empresa where descricao='LOJA'") == u"0")
      p_.executa(
          "insert into empresa (descricao,cnpj,fantasia,RazaoSocial,Cidade,SiglaEstado,SpedContadorCpf,"
          "serienotafiscal,InscricaoEstadual) values ('LOJA','11.222.333/0001-81','Loja Centro','Loja Centro "
          "Comércio Ltda','São Paulo','SP','123.456.789-09','1','110.042.490.114')");
    // Deleted first so that the code stands for exactly one city row, whatever the model database
    // brought along.
    p_.executa("delete from cidade where cidadecodigo='3550308'");
    p_.executa("insert into cidade (cidadecodigo,cidade) values ('3550308','São Paulo')");
    // The customer has neither CPF nor CNPJ, so a document shown as the recipient's in a test must
    // have come from somewhere else, such as the till.
    p_.executa(
        "insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,fonecomercial,pais) "
        "values ('MARIA','Maria da Conceição','','','Rua Ipê','45','Jardim','São Paulo','SP','04000-000',"
        "'(11) 4444-5555','Brasil')");
    p_.executa(
        "insert into venda (empresa,numero,cliente,natureza,nf,cnf,emissao,observacao,acrescimototal,maquina,"
        "importacao,modelo,serie,destinatario,tipo) values ('LOJA','VN-00000042/24','MARIA','5102','45','0',"
        "'2024-03-05 14:30:00','Entregar à tarde',1234.5,'01',0,'65','1','','1')");
    // A has quantity 2, B has 0.75, and X has 9 but is of type R, an exchange. If X were counted,
    // the quantity would be 11 and not 2. It also stays out of the weights.
    p_.executa(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,tipo,total,valorfrete) values "
        "('LOJA','VN-00000042/24','A','Arroz',2,'1',10,0),('LOJA','VN-00000042/24','B','Brinde',0.75,'1',0,0),"
        "('LOJA','VN-00000042/24','X','Troca',9,'R',0,0)");
    // Only A has a stock row, with gross 1.5 and net 1.2. B has none, so it adds its own quantity
    // to the gross weight and nothing to the net weight.
    p_.executa("insert into estoque (empresa,codigo,peso,pesoliquido) values ('LOJA','A',1.5,1.2)");
  }
};

// Follows one sale through the whole load: the caller opens the screen, the flow fills issuer,
// recipient, notes, transport and numbers, repairs go back to venda, and closing the screen
// returns the printer and frees the object.
TEST_F(CargaNFCe, VendaGuardadaCarregadaComNumerosReparadosDoXml) {
  registro(QStringLiteral("VN-00000042/24"), QStringLiteral("45"), QStringLiteral("MARIA"),
           QStringLiteral("Pendente Autorização"),
           QStringLiteral("<NFe><infNFe><ide><cUF>35</cUF><cNF>12345678</cNF><mod>65</mod><serie>1</serie>"
                          "<nNF>45</nNF></ide></infNFe></NFe>"));
  // The consumer's CPF typed at the till replaces the register's recipient.
  DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
  // The row goes into this machine's till table with both a CPF and a name. The customer code
  // MARIA is kept in EdtClienteBase, while document and name shown are those typed at the till.
  ExecutaSqlLocal(QStringLiteral("insert into %1 (cpf,cliente) values ('987.654.321-00','JOSE DA SILVA')")
                      .arg(TabelaBalcaoMaquina));
  emitirnfcefinalvenda = false;
  kvtest::DefineImpressorasNFCe();

  QWidget chamador;
  chamador.setObjectName(QStringLiteral("EstoqueSaida"));
  // Created on the heap because Close() leads to a deferred delete of the screen; an object on the
  // stack would then be destroyed twice. The QPointer turns null when the deletion happens, which
  // is how the end of the test sees it.
  auto* f = new TNotaFiscalEletronicaConsumidor();
  QPointer<TNotaFiscalEletronicaConsumidor> vivo(f);
  EXPECT_TRUE(f->MostrarNotaFiscal(&chamador, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                                   QString(), QStringLiteral("MARIA"), QStringLiteral("codigo"), false,
                                   QStringLiteral("Pedido 77")));
  EXPECT_EQ(f->EdtArquivo->text(), QStringLiteral("venda"));
  EXPECT_EQ(f->edtEmitCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(f->edtEmitIE->text(), QStringLiteral("110042490114"));
  EXPECT_EQ(f->edtEmitCodCidade->text(), QStringLiteral("3550308"));
  EXPECT_EQ(f->EdtClienteCpf->text(), QStringLiteral("987.654.321-00"));
  EXPECT_EQ(f->EdtClienteRazaoSocial->text(), QStringLiteral("JOSE DA SILVA"));
  EXPECT_TRUE(f->EdtClienteCnpj->text().isEmpty());
  EXPECT_EQ(f->EdtClienteBase->text(), QStringLiteral("MARIA"));
  // The screen shows the CPF with its mask, and the load writes it back to the movement as digits
  // only.
  EXPECT_EQ(p_.valor("select destinatario from venda where numero='VN-00000042/24'"), "98765432100");
  EXPECT_EQ(f->Fluxo->Doc.MemoObservacao,
            (QStringList{QStringLiteral("Entregar à tarde"), QStringLiteral("Pedido 77")}));
  // Two observations, the one stored in the sale and the one passed by the caller, make two lines
  // and so a single line break.
  EXPECT_EQ(f->MemoObservacao->toPlainText().count(u'\n'), 1);
  EXPECT_EQ(f->EdtAcrescimoTotal->text(), QStringLiteral("1.234,50"));
  // Transport: 2 + 0.75 cut to 2; gross 2 x 1.5 + 0.75 without a stock row; net 2 x 1.2.
  EXPECT_EQ(f->DbQuantidade->text().toDouble(), 2);
  EXPECT_EQ(f->DbTransPesoBruto->text(), QStringLiteral("3,75"));
  EXPECT_EQ(f->DbTransPesoLiquido->text(), QStringLiteral("2,4"));
  // Saved again as shown, the weights are what they were.
  f->BtSalvarTransporteClick(f);
  // The fields show a decimal comma, "3,75" and "2,4", and the table must hold 3.75 and 2.4. A
  // save that misread the comma would change the weights each time the button is pressed.
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',transpesobruto,transpesoliquido) from ") +
                     f->Fluxo->Sessao().TabelaMaquina(QStringLiteral("dadosnf"))),
            QStringLiteral("3.75|2.4"));
  // The register's number (45) six digits wide, and the XML's numeric code written back.
  EXPECT_EQ(f->EdtNumeroNF->text(), QStringLiteral("000045"));
  EXPECT_EQ(f->Edt_Cnf->text(), QStringLiteral("12345678"));
  // Both repairs reach the database: nf went from 45 to 000045 and cnf from 0 to the code found in
  // the XML.
  EXPECT_EQ(p_.valor("select concat(nf,'|',cnf) from venda where numero='VN-00000042/24'"), "000045|12345678");
  // The accountant's CPF comes from the company's row, where the CNPJ is empty, and is listed
  // without its mask.
  EXPECT_EQ(f->LboxCpjCnpjAutXml->count(), 1);
  EXPECT_EQ(f->LboxCpjCnpjAutXml->item(0)->text(), QStringLiteral("12345678909"));
  EXPECT_EQ(f->DbgNFE->model()->rowCount(), 1);
  // The load empties the state filter, otherwise a note still pending might not appear in its own
  // list.
  EXPECT_TRUE(f->NotaFiscalStatus->text().isEmpty());
  // The printer chosen for this screen only; given back at close.
  EXPECT_EQ(kv::impressao::IndiceAtual(), 1);
  EXPECT_EQ(DanfeNFCe().Impressora, QStringLiteral("nfce"));
  f->resize(1100, 680);
  f->show();
  f->BtnConfigurarClick(f);
  f->PageDados->setCurrentWidget(f->TsDestinatario);
  capturaTela(f, QStringLiteral("nfce_dados"));
  f->Page->setCurrentWidget(f->TsTransportadora);
  capturaTela(f, QStringLiteral("nfce_transportadora"));
  f->Close();
  // No event loop runs in a test, and a deferred delete is not carried out by ordinary event
  // processing, so it is delivered here by hand. Without this the screen would still exist at the
  // check below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vivo.isNull());
  EXPECT_EQ(kv::impressao::IndiceAtual(), 0);
  // Takes the test printers away again, so that they do not reach the tests that follow.
  kv::impressao::DefineAlvos({});
}

// The e-mail of a note picked in the list goes to that note's customer, with
// its name, even when another movement was loaded into the screen before.
TEST_F(CargaNFCe, EmailVaiAoClienteDaLinhaEscolhida) {
  p_.executa("update cliente set email='maria@exemplo.com.br' where fantasia='MARIA'");
  p_.executa(
      "insert into cliente (fantasia,nome,cpf,cgc,email,endereco,numero,bairro,cidade,uf,cep,pais) values "
      "('JOAO','Joao Pereira','','','joao@exemplo.com.br','Rua B','7','Centro','São Paulo','SP','04000-000',"
      "'Brasil')");
  p_.executa(
      "insert into venda (empresa,numero,cliente,natureza,nf,cnf,emissao,maquina,importacao,modelo,serie,"
      "destinatario,tipo) values ('LOJA','VN-00000043/24','JOAO','5102','46','0','2024-03-05 15:00:00','01',0,"
      "'65','1','','1')");
  p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,tipo,total,valorfrete) values "
             "('LOJA','VN-00000043/24','A','Arroz',1,'1',5,0)");
  // The text is a pattern for both notes; arg(45) and arg(46) fill in the number. It has no cNF
  // element, so it offers no numeric code to the load.
  const QString xml = QStringLiteral("<NFe><infNFe><ide><mod>65</mod><serie>1</serie><nNF>%1</nNF></ide></infNFe></NFe>");
  registro(QStringLiteral("VN-00000042/24"), QStringLiteral("45"), QStringLiteral("MARIA"),
           QStringLiteral("Autorizado"), xml.arg(45));
  registro(QStringLiteral("VN-00000043/24"), QStringLiteral("46"), QStringLiteral("JOAO"),
           QStringLiteral("Autorizado"), xml.arg(46));
  // The password is stored in protected form, as the program keeps it, and quoted because the
  // protected text may hold any character. The server is the local machine, and the sender below
  // replaces the real delivery.
  p_.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                            "emailporta='25',emailprotocolossl='Não usar'")
                 .arg(EntreAspas(ProtegeTexto(QStringLiteral("s3gr3d0"), ArquivoChaveCredenciais()))));
  QList<MensagemEmail> enviados;
  // Keeps each message in the list and reports success, so nothing leaves the machine. It refers
  // to a local list and is removed right after the last click on the e-mail button.
  DefineEnviadorEmail([&](const MensagemEmail& m) {
    enviados << m;
    ResultadoEmail r;
    r.Enviado = true;
    return r;
  });
  kvtest::DefineImpressorasNFCe();
  QWidget chamador;
  chamador.setObjectName(QStringLiteral("EstoqueSaida"));
  TNotaFiscalEletronicaConsumidor f;
  ASSERT_TRUE(f.MostrarNotaFiscal(&chamador, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                                  QString(), QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString()));
  // Makes sure Maria's address really is in the screen. Without it, a mail to João would not show
  // that the loaded recipient was passed over.
  ASSERT_EQ(f.EdtClienteEmail->text(), QStringLiteral("maria@exemplo.com.br"));
  // Every note in the list; the clerk moves to João's with the arrow keys.
  f.NotaFiscalCliente->clear();
  f.NotaFiscalStatus->clear();
  // The load may leave its movement's company, customer and state in the filter, so all three are
  // emptied before both notes are expected.
  f.NotaFiscalEmpresa->clear();
  f.FiltroSigaClick(&f);
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 2);
  f.DbgNFE->setFocus();
  // At most two keys reach João from wherever the list starts. From the lower row, one Up; from
  // the upper row, one Down; with no current row (-1), the first Down enters the list and the
  // second goes on. The loop stops as soon as his row is current.
  for (int i = 0; i < 2 && f.DbgNFE->model()->index(f.DbgNFE->currentIndex().row(), 2).data().toString() != "JOAO";
       ++i)
    kvtest::teclaEm(f.DbgNFE, i == 0 && f.DbgNFE->currentIndex().row() > 0 ? Qt::Key_Up : Qt::Key_Down);
  ASSERT_EQ(f.DbgNFE->model()->index(f.DbgNFE->currentIndex().row(), 2).data().toString(), QStringLiteral("JOAO"));
  p_.roteiro.limpa();
  kvtest::clica(f.ImEmail);
  ASSERT_EQ(enviados.size(), 1) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(enviados[0].Para, QStringLiteral("joao@exemplo.com.br"));
  EXPECT_TRUE(enviados[0].Html.join(QString()).contains(QStringLiteral("Razão Social: Joao Pereira")))
      << enviados[0].Html.join(QString()).toStdString();
  // The note's number also has to be João's 46 and not the 45 of the loaded movement.
  EXPECT_TRUE(enviados[0].Html.join(QString()).contains(QStringLiteral("/46]")));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, e-mail enviado com sucesso!"});
  // The account's port is one of the settings an e-mail needs.
  p_.executa("update configgeral set emailporta=''");
  p_.roteiro.limpa();
  kvtest::clica(f.ImEmail);
  DefineEnviadorEmail({});
  // Still the one message from before: without a port the sender is not called at all, and the
  // clerk gets a single message about the settings.
  EXPECT_EQ(enviados.size(), 1);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, preencha os dados de E-mail na configuração geral do sistema."});
  kv::impressao::DefineAlvos({});
}

// A purchase shows the import page with its items: factory code, description
// and discount, in the item order, without the exchanged items.
TEST_F(CargaNFCe, PaginaDeImportacaoListaOsItens) {
  // The supplier has no CNPJ and a foreign country. Its name is passed as the customer when the
  // movement is loaded.
  p_.executa("insert into fornec (fantasia,nome,cgc,pais) values ('ACME','Acme Trading Co','','ESTADOS UNIDOS')");
  p_.executa(
      "insert into venda (empresa,numero,cliente,natureza,nf,cnf,emissao,maquina,importacao,modelo,serie,"
      "destinatario,tipo) values ('LOJA','CP-00000050/24','ACME','1102','47','0','2024-03-05 15:00:00','01',0,"
      "'65','1','','1')");
  // B is inserted before A, so the order expected below cannot be mere insertion order. The X item
  // has type R and must not appear. The discounts 0 and 1.5 are expected as "0,00" and "1,50".
  p_.executa("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,qtde,tipo,total,valorfrete,"
             "vldesconto) values ('LOJA','CP-00000050/24','B','FB-2','Brinde',1,'1',5,0,1.5),"
             "('LOJA','CP-00000050/24','A','FA-1','Arroz',2,'1',10,0,0),"
             "('LOJA','CP-00000050/24','X','FX-9','Troca',1,'R',0,0,0)");
  kvtest::DefineImpressorasNFCe();
  QWidget chamador;
  chamador.setObjectName(QStringLiteral("EstoqueSaida"));
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&chamador, QString(), QStringLiteral("LOJA"), QStringLiteral("CP-00000050/24"), QString(),
                      QStringLiteral("ACME"), QStringLiteral("codigo"), false, QString());
  EXPECT_TRUE(f.PageDados->isTabVisible(f.PageDados->indexOf(f.TsImportacao)));
  // Both sizes are asserted before the loop, because item() returns null outside the grid and the
  // loop uses its result directly.
  ASSERT_EQ(f.GradeImportacao->rowCount(), 2);
  ASSERT_EQ(f.GradeImportacao->columnCount(), 3);
  EXPECT_EQ(f.GradeImportacao->horizontalHeaderItem(0)->text(), QStringLiteral("Cod.Fab."));
  const QStringList esperado[] = {{"FA-1", "Arroz", "0,00"}, {"FB-2", "Brinde", "1,50"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(f.GradeImportacao->item(r, c)->text(), esperado[r][c]) << r << c;
  kv::impressao::DefineAlvos({});
}

TEST_F(CargaNFCe, ModelosEOutrosChamadores) {
  // A stored XML of model 55 keeps the screen from building.
  registro(QStringLiteral("VN-00000042/24"), QStringLiteral("45"), QStringLiteral("MARIA"),
           QStringLiteral("Autorizado"), QStringLiteral("<ide><mod>55</mod></ide>"));
  // The flow is used here without a screen. It takes the caller as a name instead of a widget and
  // answers with a Carga: whether the load is ready and which action is to follow.
  FluxoNFCe fluxo;
  FluxoNFCe::Carga c =
      fluxo.MostrarNotaFiscal(QStringLiteral("CxNotaFiscal"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                              QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  EXPECT_FALSE(c.Pronta);
  EXPECT_FALSE(fluxo.CriarEnviarHabilitado);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("associado ao xml de modelo 55")));

  // The till's dialog sends by itself; another caller with show-modal shows the screen.
  p_.executa("delete from danfe");
  // A new flow, because the refused load above left CriarEnviarHabilitado false in the first one.
  // The register row with the XML of model 55 is also gone by now.
  FluxoNFCe f2;
  c = f2.MostrarNotaFiscal(QStringLiteral("CxNotaFiscal"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                           QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  EXPECT_TRUE(c.Pronta);
  // Same movement, different outcome: the caller CxNotaFiscal with the show-modal argument false
  // leads to CriarEnviar, and an empty caller with it true leads to MostrarModal.
  EXPECT_EQ(c.Acao, FluxoNFCe::AcaoFinal::CriarEnviar);
  c = f2.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QStringLiteral("MARIA"),
                           QStringLiteral("codigo"), true, QString());
  EXPECT_EQ(c.Acao, FluxoNFCe::AcaoFinal::MostrarModal);
  // No CPF at the till: the register's recipient; a movement of model 55 is refused.
  EXPECT_EQ(f2.Doc.EdtClienteRazaoSocial, QStringLiteral("Maria da Conceicao"));
  // No where clause is needed, as the fixture's sale is the only one in the table.
  p_.executa("update venda set modelo='55'");
  c = f2.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QStringLiteral("MARIA"),
                           QStringLiteral("codigo"), false, QString());
  EXPECT_FALSE(c.Pronta);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("somente será possível gerar notas de modelo 65")));

  // No series on the movement nor on the company: two messages and the screen closes.
  p_.executa("update venda set modelo='65',serie=''");
  // The model is set back to 65 in the statement before, or the load would stop at the model check
  // and not reach the series. The series has to be empty in both places, since either one would be
  // enough.
  p_.executa("update empresa set serienotafiscal='' where descricao='LOJA'");
  p_.roteiro.limpa();
  c = f2.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QStringLiteral("MARIA"),
                           QStringLiteral("codigo"), false, QString());
  EXPECT_FALSE(c.Pronta);
  EXPECT_EQ(c.Acao, FluxoNFCe::AcaoFinal::Fechar);
  ASSERT_EQ(p_.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.endsWith(QStringLiteral("Segue número do movimento gerado: VN-00000042/24")));
}

// The coupons page of a note whose movement another workstation deleted after
// the screen loaded it: the cashier is told and no coupon is stored, by hand or
// by period, where both went in under no movement without a word.
TEST_F(CargaNFCe, CupomDeMovimentoExcluidoAvisaENaoGrava) {
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  // A second sale of today with a coupon gives the period mode something to include. Zero rows at
  // the end therefore come from the refusal and not from an empty period.
  p_.executa("insert into venda (empresa,numero,data,tipo,cupomfiscal) values "
             "('LOJA','VN-00000050/24',curdate(),'1','000321')");
  // Deleted after the load, so the screen still holds the number of a movement that the table no
  // longer has.
  p_.executa("delete from venda where numero='VN-00000042/24'");
  f.resize(1100, 680);
  f.show();
  f.BtnConfigurarClick(&f);
  f.PageDados->setCurrentWidget(f.NotaReferenciadas);
  f.CbTipoReferencia->setCurrentIndex(2);
  // Mode 1 is the coupon typed by hand and mode 0 the period. The panel is opened again on each
  // pass, and the two modes differ in the end of their message.
  for (const int modo : {1, 0}) {
    SCOPED_TRACE(modo == 1 ? "manual" : "por período");
    kvtest::clica(f.SpeedButton2);
    f.CbTipoIncCupom->setCurrentIndex(modo);
    f.EdtNumCOO->setText(QStringLiteral("000999"));
    p_.roteiro.limpa();
    kvtest::clica(f.BtCupomVinculadoOk);
    EXPECT_EQ(p_.roteiro.ultima().texto,
              QStringLiteral("ana, o movimento [VN-00000042/24] não existe mais (foi excluído em outra estação): ") +
                  (modo == 1 ? QStringLiteral("nada foi gravado !!!") : QStringLiteral("nenhum cupom foi incluído !!!")));
    EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento"), QStringLiteral("0"));
  }
}

// The coupons of a period whose start has a blank inside its day ("5_/03/2024",
// the month typed after one digit) are refused naming the start, where the
// period began on the 5th and its coupons went in.
TEST_F(CargaNFCe, CuponsDoPeriodoComInicioDigitadoEmParteRecusa) {
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  // The sale of 07/03 lies between 05/03 and 31/03. If the half-typed start were taken as the 5th,
  // this coupon would be stored and the count below would be 1.
  p_.executa("insert into venda (empresa,numero,data,tipo,cupomfiscal) values "
             "('LOJA','VN-00000050/24','2024-03-07','1','000321')");
  f.resize(1100, 680);
  f.show();
  f.BtnConfigurarClick(&f);
  f.PageDados->setCurrentWidget(f.NotaReferenciadas);
  f.CbTipoReferencia->setCurrentIndex(2);
  kvtest::clica(f.SpeedButton2);
  f.CbTipoIncCupom->setCurrentIndex(0);
  f.DocumentoInicio->setFocus();
  f.DocumentoInicio->clear();
  QTest::keyClicks(f.DocumentoInicio, QStringLiteral("5"));
  f.DocumentoInicio->setCursorPosition(3);
  QTest::keyClicks(f.DocumentoInicio, QStringLiteral("032024"));
  // The exact text is asserted, so that the refusal is known to be about a day with a blank second
  // place. The month and the year are complete.
  ASSERT_EQ(f.DocumentoInicio->displayText(), QStringLiteral("5_/03/2024"));
  // The end is valid, which leaves the start as the one reason to refuse. The message names it.
  f.DocumentoFim->setText(QStringLiteral("31/03/2024"));
  p_.roteiro.limpa();
  kvtest::clica(f.BtCupomVinculadoOk);
  EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento"), QStringLiteral("0"));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, a data inicial do período não é válida, verifique!"});
}

TEST_F(CargaNFCe, ReferenciasEPartesDoDownload) {
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  // A key, then the same key again (refused), then a paper note with its numbers padded.
  f.CbTipoReferencia->setCurrentIndex(0);
  f.SpeedButton2Click(&f);
  f.CbRefTipoConhecimento->setCurrentText(QStringLiteral("CT-e"));
  f.EdtRefChaveAcesso->setText(QStringLiteral("35240311222333000181570010000000011000000010"));
  // The first insertion is accepted and gives one grid row. The same key is then entered again and
  // must give the message, with no second row in the table, as the query further down shows.
  f.SpeedButton3Click(&f);
  EXPECT_EQ(f.DBGrid1->rowCount(), 1);
  f.EdtRefChaveAcesso->setText(QStringLiteral("35240311222333000181570010000000011000000010"));
  f.SpeedButton3Click(&f);
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, Este registro já foi inserido!"));
  f.CbRefTipoConhecimento->setCurrentText(QStringLiteral("Nota Fiscal"));
  EXPECT_EQ(f.Edtref01Modelo->text(), QStringLiteral("01"));
  f.Edtref01serie->setText(QStringLiteral("12a"));
  // The refused text makes the exit handler break off after its message, so it runs under
  // kv::guarded to let the test go on. The valid calls below are made without it.
  kv::guarded([&] { f.Edtref01serieExit(f.Edtref01serie); });
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, erro na formatação do campo, é permitido apenas números!"));
  f.Edtref01serie->setText(QStringLiteral("12"));
  f.Edtref01serieExit(f.Edtref01serie);
  f.Edtref01Numero->setText(QStringLiteral("1234"));
  // One handler serves both fields and tells them apart by the control passed: the series is
  // padded to three digits, 12 to 012, and the number to nine, 1234 to 000001234.
  f.Edtref01serieExit(f.Edtref01Numero);
  f.Edtref01UF->setText(QStringLiteral("SP"));
  f.Edtref01MesRefEmis->setText(QStringLiteral("03/24"));
  f.Edtref01CNPJ->setText(QStringLiteral("11.222.333/0001-81"));
  f.SpeedButton3Click(&f);
  // Since concat gives null as soon as one part is null, these texts also show that unused columns
  // hold an empty text. The key row has an empty tipo, although CT-e was chosen.
  EXPECT_EQ(p_.linhas("select concat(tipo,'|',chvacesso,'|',serie,'|',numeronf,'|',modelo) from nfeconhecimento "
                      "order by recno"),
            (QStringList{QStringLiteral("|35240311222333000181570010000000011000000010|||"),
                         QStringLiteral("Nota Fiscal||012|000001234|01")}));
  // Coupons of a period: one row per sale with a coupon.
  p_.executa("alter table venda modify data date");
  AtualizaDataHoraServidor();
  // Of the two sales of today the second has no coupon number, so one row is expected. No period
  // is typed in this test; the sales are dated curdate() to fall within the one the screen offers.
  p_.executa(
      "insert into venda (empresa,numero,data,tipo,cupomfiscal) values "
      "('LOJA','VN-00000050/24',curdate(),'1','000321'),('LOJA','VN-00000051/24',curdate(),'1','')");
  f.CbTipoReferencia->setCurrentIndex(2);
  f.SpeedButton2Click(&f);
  f.BtCupomVinculadoOkClick(&f);
  EXPECT_EQ(p_.valor("select concat(tipo,'|',modelo,'|',numecf,'|',numcoo) from nfeconhecimento where tipo='Cupom'"),
            "Cupom|2C|001|000321");
  // The key, the paper note and the coupon.
  EXPECT_EQ(f.DBGrid1->rowCount(), 3);
  f.resize(1100, 680);
  f.show();
  f.BtnConfigurarClick(&f);
  f.PageDados->setCurrentWidget(f.NotaReferenciadas);
  capturaTela(&f, QStringLiteral("nfce_referencias"));
  // Another movement loaded: its page shows its own references once shown again.
  p_.executa(
      "insert into venda (empresa,numero,cliente,natureza,nf,cnf,emissao,maquina,importacao,modelo,serie,"
      "destinatario,tipo) values ('LOJA','VN-00000044/24','MARIA','5102','','0','2024-03-05 15:00:00','01',0,"
      "'65','1','','1')");
  p_.executa("insert into nfeconhecimento (empresa,numero,tipo,chvacesso) values "
             "('LOJA','VN-00000044/24','','35240311222333000181550010000000021000000020')");
  // The page is left before the new load, so that the click on the tab further down really changes
  // the page. A click on the page already shown would not.
  f.CbTipoReferencia->setCurrentIndex(0);
  f.PageDados->setCurrentWidget(f.TsEmitente);
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000044/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  // The clerk clicks the page's tab.
  QTabBar* abas = f.PageDados->tabBar();
  // The press and the release are sent to the tab bar at the middle of the tab's own rectangle, as
  // a mouse would do. Calling setCurrentWidget would not test the click.
  const QPointF aba = abas->tabRect(f.PageDados->indexOf(f.NotaReferenciadas)).center();
  QMouseEvent aperta(QEvent::MouseButtonPress, aba, abas->mapToGlobal(aba), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(abas, &aperta);
  QMouseEvent solta(QEvent::MouseButtonRelease, aba, abas->mapToGlobal(aba), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(abas, &solta);
  ASSERT_EQ(f.PageDados->currentWidget(), f.NotaReferenciadas);
  // The three references of the first movement are gone and the one row of VN-00000044/24 is
  // there, with its key in the second column.
  ASSERT_EQ(f.DBGrid1->rowCount(), 1);
  EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), QStringLiteral("35240311222333000181550010000000021000000020"));

  // Download parties: the accountant's CPF is there; a wrong one and "123" are refused.
  f.EdtCnpjCpfAutXML->setText(QStringLiteral("123"));
  kv::guarded([&] { f.BtnIncluirAutXmlClick(&f); });
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, somente CNPJ ou CPF devem ser informados nesse campo!"));
  // A valid CNPJ is taken with its mask and kept as digits. The list already had the accountant's
  // CPF from the company's row, so the new one comes second.
  f.EdtCnpjCpfAutXML->setText(QStringLiteral("11.222.333/0001-81"));
  f.BtnIncluirAutXmlClick(&f);
  EXPECT_EQ(f.Fluxo->Doc.LboxCpjCnpjAutXml,
            (QStringList{QStringLiteral("12345678909"), QStringLiteral("11222333000181")}));
  // The button removes the selected line, so the first one is selected beforehand and the CNPJ
  // must be the one that stays.
  f.LboxCpjCnpjAutXml->setCurrentRow(0);
  f.BtnExcluirAutXmlClick(&f);
  EXPECT_EQ(f.Fluxo->Doc.LboxCpjCnpjAutXml, QStringList{QStringLiteral("11222333000181")});
}

TEST_F(CargaNFCe, PaginaDaTransportadora) {
  // In SQL the doubled apostrophe stands for one, so the stored plate is abc'1234. The screen is
  // expected to show ABC1234: capitals, without the apostrophe.
  p_.executa(
      "insert into transpor (nome,endereco,municipio,placa,uf,uf2,cnpj,inscricaoestadual) values "
      "('RAPIDO SUL','Av. Brasil 10','Curitiba','abc''1234','PR','SC','22.333.444/0001-90','ISENTO')");
  bool aberta = false;
  DefineEdicaoTransportadora({});
  {
    TNotaFiscalEletronicaConsumidor f;
    // With no editor registered the lorry button is disabled. This is settled when the screen is
    // built, so the editor is registered first and a second screen created for the rest of the
    // test.
    EXPECT_FALSE(f.Caminhao->isEnabled());
  }
  DefineEdicaoTransportadora([&] { aberta = true; });
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  f.FormShow(&f);
  f.CaminhaoClick(&f);
  EXPECT_TRUE(aberta);
  f.DbgTransportadora->setCurrentText(QStringLiteral("RAPIDO SUL"));
  EXPECT_EQ(f.DbPlaca->text(), QStringLiteral("ABC1234"));
  const QString tabela = QStringLiteral("dadosnf") + NumeroMaquina;
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  // Reads the transport row again at each call, so the same lambda shows it after the choice and
  // after the clearing. The fields are name, city, the two states, CNPJ and quantity.
  auto linha = [&] {
    return kvschema::Valor(local, QStringLiteral("select concat(transnome,'|',transmun,'|',uf1,'|',uf2,'|',transcgc,"
                                                 "'|',transqtde) from ") +
                                      tabela);
  };
  EXPECT_EQ(linha(), QStringLiteral("RAPIDO SUL|Curitiba|PR|SC|22.333.444/0001-90|2"));
  f.BtLimparDadosClick(&f);
  // Clearing empties the five carrier fields and keeps the quantity 2, which belongs to the goods
  // of the sale.
  EXPECT_EQ(linha(), QStringLiteral("||||") + QStringLiteral("|2"));
  // The callback refers to the local aberta, so it must not outlive the test.
  DefineEdicaoTransportadora({});
}

// A carrier whose name takes the register's whole 60 characters (the note's own
// limit) is chosen and kept whole in the note's transport row, where the choice
// was refused and the note went without its carrier.
TEST_F(CargaNFCe, TransportadoraDeNomeDoTamanhoDoCadastro) {
  const QString nome = QStringLiteral("TRANSPORTADORA RODOVIARIA IRMAOS OLIVEIRAS DE SOUZA E FILHOS");
  // Guards the test's own data: a name shortened by a later edit would pass without reaching the
  // limit.
  ASSERT_EQ(nome.size(), 60);
  p_.executa("insert into transpor (nome,endereco,municipio,placa,uf,uf2,cnpj,inscricaoestadual) values ('" + nome +
             "','Av. Brasil 10','Curitiba','ABC1234','PR','SC','22.333.444/0001-90','ISENTO')");
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  f.FormShow(&f);
  f.DbgTransportadora->setCurrentText(nome);
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  EXPECT_EQ(kvschema::Valor(local, QStringLiteral("select concat(transnome,'|',transmun) from dadosnf") + NumeroMaquina),
            nome + QStringLiteral("|Curitiba"));
  // The choice is checked in the flow's memory as well as in the table, since either of the two
  // could cut the name.
  EXPECT_EQ(f.Fluxo->Trans.TransNome, nome);
}

TEST_F(CargaNFCe, PaginasDeConfiguracaoGravadasELidasDeVolta) {
  // Leaves one configuration row, tied to the company through its recno, with emission form 5, so
  // that the first save has a form to refuse.
  p_.executa("delete from configfiscal");
  p_.executa(
      "insert into configfiscal (id_empresa,nfceformaemissao) select recno,'5' from empresa where "
      "descricao='LOJA'");
  // The defaults are visible only if no earlier test left its INI file behind.
  QFile::remove(ArquivoIniPrograma());
  {
    TNotaFiscalEletronicaConsumidor f;
    f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                        QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
    f.FormShow(&f);
    // No INI file yet: the defaults.
    EXPECT_EQ(f.edtLarguraPagina->text(), QStringLiteral("280"));
    EXPECT_EQ(f.edtMargemEsquerda->text(), QStringLiteral("-1"));
    EXPECT_EQ(f.edtCasasVenda->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.btnVisualizarNfe->isVisibleTo(&f));
    // SVC-AN is no choice of these pages: told and set back to normal.
    f.btnSalvarConfigClick(f.btnSalvarConfig);
    EXPECT_TRUE(p_.roteiro.ultima().texto.endsWith(QStringLiteral("é NORMAL ou OFF-Line!")));
    // The refused form is not merely reported: the row now holds 0, which lets the second save
    // below go through.
    EXPECT_EQ(p_.valor("select nfceformaemissao from configfiscal"), "0");
    f.edtProxyHost->setText(QStringLiteral("proxy.loja"));
    f.edtProxySenha->setText(QStringLiteral("s3gr3d0!"));
    f.edtCasasVenda->setText(QStringLiteral("1"));
    f.edtLarguraPagina->setText(QStringLiteral("300"));
    f.ckGerarPrevia->setChecked(true);
    f.ckEnviaNumPedido->setChecked(true);
    // The species is kept with the note's transport data and not in the INI file. It is checked in
    // dadosnf further down.
    f.DbTransEspecie->setText(QStringLiteral("CAIXA"));
    // The same handler is called with the proxy page's button, yet the width, the check boxes and
    // the species are stored too: one save covers all the pages.
    f.btnSalvarConfigClick(f.btnSalvarProxy);
  }
  // The first screen is destroyed by now, so whatever the second one shows must have come from the
  // file or the database.
  QFile ini(ArquivoIniPrograma());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("Host=proxy.loja")));
  EXPECT_FALSE(texto.contains(QStringLiteral("s3gr3d0!")));  // the password is not readable in the file
  EXPECT_TRUE(texto.contains(QStringLiteral("[LOJA]")));
  EXPECT_EQ(kvschema::Valor(EscolheConexao(&KvDb->Local, &KvDb->Rede),
                            QStringLiteral("select transespecie from dadosnf") + NumeroMaquina),
            QStringLiteral("CAIXA"));
  // Read back by a new screen.
  TNotaFiscalEletronicaConsumidor g;
  g.MostrarNotaFiscal(&g, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  g.FormShow(&g);
  EXPECT_EQ(g.edtProxySenha->text(), QStringLiteral("s3gr3d0!"));
  // The decimals were typed as 1 and come back as 2, unlike the width, which comes back as the 300
  // typed.
  EXPECT_EQ(g.edtCasasVenda->text(), QStringLiteral("2"));
  EXPECT_EQ(g.edtLarguraPagina->text(), QStringLiteral("300"));
  EXPECT_TRUE(g.ckEnviaNumPedido->isChecked());
  // Hidden on the first screen, this button now appears because the preview option was saved as
  // checked.
  EXPECT_TRUE(g.btnVisualizarNfe->isVisibleTo(&g));
  // The width reaches the shared DANFE object too, so a printout uses it without the settings page
  // being opened.
  EXPECT_EQ(DanfeNFCe().LarguraBobina, 300);
  g.BtnConfigurarClick(&g);
  g.Page->setCurrentWidget(g.TsConfiguracao);
  g.PageConfiguracao->setCurrentWidget(g.TsDanfe);
  capturaTela(&g, QStringLiteral("nfce_configuracao"));
}

// A number of the NFC-e's "Danfe" page that is none is refused naming its
// field, the focus on it, and nothing of the pages is saved: the roll's width
// typed "abc" no longer becomes a width of 0.
TEST_F(CargaNFCe, NumeroDaPaginaDoDanfeQueNaoENumeroRecusado) {
  // The test looks at whether this file exists to tell if something was saved, so it must not be
  // there at the start.
  QFile::remove(ArquivoIniPrograma());
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  f.FormShow(&f);
  f.show();
  f.BtnConfigurarClick(&f);
  f.Page->setCurrentWidget(f.TsConfiguracao);
  f.PageConfiguracao->setCurrentWidget(f.TsDanfe);
  // Types as a user would: focus, select, delete, then one key event per character. setText would
  // pass by the field's own handling of keys.
  auto digita = [](QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    kvtest::teclaEm(e, Qt::Key_Delete);
    for (QChar ch : t) kvtest::teclaEm(e, 0, QString(ch));
  };
  // One case is a field, the text typed into it and the exact refusal expected. 1,5 is a number,
  // but not a whole one, and gets a different message from abc and x.
  struct Caso {
    QLineEdit* campo;
    const char* texto;
    const char* recusa;
  } casos[] = {{f.edtLarguraPagina, "abc", "ana, o campo [Largura da bobina] não é um número válido !!!"},
               {f.edtMargemEsquerda, "1,5", "ana, o campo [Margem esquerda] não aceita casas decimais !!!"},
               {f.edtCasasVenda, "x", "ana, o campo [Casas decimais do valor] não é um número válido !!!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // A valid change on another page goes along in each round, so that the absent INI file also
    // proves that a refusal holds back the good values.
    digita(f.edtProxyHost, QStringLiteral("proxy.loja"));
    const QString antes = c.campo->text();
    digita(c.campo, QString::fromUtf8(c.texto));
    kvtest::clica(f.btnSalvarDanfe);
    EXPECT_EQ(p_.roteiro.ultima().texto, QString::fromUtf8(c.recusa));
    EXPECT_EQ(f.PageConfiguracao->currentWidget(), f.TsDanfe);
    // The focus can be compared because the window was shown at the start of the test. The page
    // must stay on TsDanfe as well, or the field would be out of sight.
    EXPECT_EQ(QApplication::focusWidget(), c.campo);
    EXPECT_FALSE(QFile::exists(ArquivoIniPrograma()));
    EXPECT_EQ(DanfeNFCe().LarguraBobina, 280);
    // Puts the good value back. Otherwise the bad field of this round would still be there in the
    // next one and could be refused in place of the field under test.
    digita(c.campo, antes);
  }
  // Whole numbers, a negative margin among them, are taken.
  digita(f.edtMargemEsquerda, QStringLiteral("-2"));
  kvtest::clica(f.btnSalvarDanfe);
  EXPECT_EQ(DanfeNFCe().MargemEsquerda, -2);
  EXPECT_TRUE(QFile::exists(ArquivoIniPrograma()));
  QFile::remove(ArquivoIniPrograma());
}

// The DANFE's numbers are typed as the shop writes them: "1.000" is a thousand;
// a margin with decimals is refused with its field named, and nothing is saved.
TEST_F(CargaNFCe, NumerosDoDanfeDigitadosComoALojaEscreve) {
  // Emission form 0, since the save button used below also checks the form and would answer with
  // its own message for others, as for 5.
  p_.executa("update configfiscal set nfceformaemissao='0'");
  QFile::remove(ArquivoIniPrograma());
  TNotaFiscalEletronicaConsumidor f;
  f.MostrarNotaFiscal(&f, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  f.FormShow(&f);
  f.show();
  // Ctrl+A selects the old text and the first character typed replaces it, so no separate delete
  // is needed.
  const auto digitaEm = [](QLineEdit* e, const QString& texto) {
    kvtest::teclaEm(e, Qt::Key_A, QString(), Qt::ControlModifier);
    for (QChar c : texto) kvtest::teclaEm(e, 0, QString(c));
  };
  digitaEm(f.edtLarguraPagina, QStringLiteral("1.000"));
  // Both fields are filled before one save. The width 1.000 is acceptable, so the single message
  // must be about the margin, and the good width must wait unsaved with it.
  digitaEm(f.edtMargemDireita, QStringLiteral("2,5"));
  p_.roteiro.limpa();
  kvtest::clica(f.btnSalvarConfig);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, o campo [Margem direita] não aceita casas decimais !!!"});
  EXPECT_TRUE(f.edtMargemDireita->hasFocus());
  EXPECT_FALSE(QFile::exists(ArquivoIniPrograma()));  // nothing saved
  digitaEm(f.edtMargemDireita, QStringLiteral("3"));
  p_.roteiro.limpa();
  kvtest::clica(f.btnSalvarConfig);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'\n').toStdString();
  // The dot was read as a thousands separator: 1.000 became 1000 and not 1. The field then shows
  // the number without the dot.
  EXPECT_EQ(DanfeNFCe().LarguraBobina, 1000);
  EXPECT_EQ(DanfeNFCe().MargemDireita, 3);
  EXPECT_EQ(f.edtLarguraPagina->text(), QStringLiteral("1000"));
}

}  // namespace
