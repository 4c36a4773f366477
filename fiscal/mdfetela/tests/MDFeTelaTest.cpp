// The MDF-e screen driven headless as a clerk drives it, on the test server: the
// register (new manifest, the record rule's refusals, F3-only columns, filter,
// deletion), the detail panel's lists through the lookup-table screen, the
// documents tab's cascade and refusals, the totals, the buttons that run the
// issuing operations, and the error handler held while the screen is open.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Sql.h"
#include "db/CriadorTabelas.h"
#include "db/TravaRede.h"
#include "fiscal/gui/MDFe.h"
#include "platform/KvTeclas.h"
#include "platform/KvZip.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvListaFixaTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorAtualizacaoTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using namespace Qt::StringLiterals;

class TelaMDFe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, u"Ana"_s);
    for (const char* t : {"danfemdfe", "localcargadescarga", "ufpercurso", "condutores", "relacaoreboque",
                          "valepedagio", "notareferencia", "unidadetransportecarga", "lacres", "autorizadownload",
                          "veiculofiscal", "empresa"})
      p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("insert into empresa (descricao,seriemdfe) values ('LOJA','7')");
    const QString empresas = NomeTabelaMaquina(u"tempempresav"_s);
    p.amb.executaTmp(u"delete from "_s + empresas);
    p.amb.executaTmp(u"insert into "_s + empresas + u" (descricao) values ('LOJA')"_s);
    p.executa("insert into veiculofiscal (id_veiculo,tipoveiculo,placa,proprietario) values "
              "(3,'Veículo Tração','ABC1D23','JOSE'),(4,'Reboque','XYZ9K87','JOSE')");
  }
  void TearDown() override {
    if (TFormMDFe* f = FormMDFeAberto()) {
      f->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    DefineLiberacaoSupervisor(nullptr);
  }
  TFormMDFe* abre() {
    AbreFormMDFe();
    TFormMDFe* f = FormMDFeAberto();
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->activateWindow();
    QCoreApplication::processEvents();
    return f;
  }
  // A new manifest of LOJA with the traction vehicle, chosen by F3 as a clerk does.
  void novoManifesto(TFormMDFe* f) {
    p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                        EXPECT_EQ(j->windowTitle(), u"Veículo"_s);
                        // Owner and plate both in sight, without scrolling.
                        int largura = 0;
                        QStringList campos;
                        for (TColumn* c : j->DbgF3->ColunasVisiveis()) {
                          largura += c->Width();
                          campos << c->FieldName().toLower();
                        }
                        EXPECT_EQ(campos, QStringList({"proprietario", "placa"}));
                        EXPECT_LE(largura, j->DbgF3->viewport()->width());
                      }),
                      digita(u"JOSE"_s), tecla(Qt::Key_Return)});
    clica(f->btnIncluir);
    EXPECT_EQ(f->DanfeMdfe.State(), dsInsert);
    EXPECT_EQ(f->DanfeMdfe.FieldByName("id_veiculo")->AsString(), "3");
    // The company by F3 on its column.
    f->DbgNFE->SetSelectedIndex(0);
    p.roteiro.janela({comoJanela<TF3AjudaSql>(
                          [](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), u"Empresas do Grupo"_s); }),
                      digita(u"LOJA"_s), tecla(Qt::Key_Return)});
    teclaEm(f->DbgNFE, Qt::Key_F3);
    EXPECT_EQ(f->DanfeMdfe.FieldByName("empresa")->AsString(), "LOJA");
  }
  Partida p;
};

// Schemas missing when the screen opens: the update server's archive is fetched
// without a question and unpacked into the schemas folder. An archive whose names
// would land outside that folder is refused whole, even with its hash released:
// nothing is written and the screen names the folder it needs.
TEST_F(TelaMDFe, EsquemasQueFaltamVemDoServidor) {
  kvtest::ServidorAtualizacaoTeste srv;
  ASSERT_TRUE(srv.ativo());
  const QDir programa(PastaPrograma);
  // The archive on the server, made by a zip program: its entry named as given.
  const auto publica = [&](const QString& Entrada) {
    QTemporaryDir origem;
    const QString zip = origem.filePath(u"mdfe.zip"_s);
    QProcess py;
    py.start(u"python3"_s, {u"-c"_s, u"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
                                     "z.writestr(sys.argv[2],'<xs:schema/>'); z.close()"_s,
                            zip, Entrada});
    ASSERT_TRUE(py.waitForFinished(10000) && py.exitCode() == 0);
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    srv.publica(u"public/schemas/mdfe.zip"_s, f.readAll());
  };
  const auto abreEFecha = [&] {
    p.roteiro.limpa();
    TFormMDFe* f = abre();
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  QDir(programa.filePath(u"mdfe"_s)).removeRecursively();
  publica(u"enviMDFe_v3.00.xsd"_s);
  abreEFecha();
  EXPECT_TRUE(QFile::exists(programa.filePath(u"mdfe/schemas/enviMDFe_v3.00.xsd"_s)));
  EXPECT_TRUE(p.roteiro.textos().filter(u"schemas"_s).isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();

  QDir(programa.filePath(u"mdfe"_s)).removeRecursively();
  publica(u"../../enviMDFe_v3.00.xsd"_s);
  abreEFecha();
  EXPECT_FALSE(QFile::exists(programa.filePath(u"enviMDFe_v3.00.xsd"_s)));
  EXPECT_FALSE(QFile::exists(programa.filePath(u"mdfe/schemas/enviMDFe_v3.00.xsd"_s)));
  EXPECT_FALSE(p.roteiro.textos().filter(u"é necessário a existência da pasta de schemas"_s).isEmpty())
      << p.roteiro.textos().join(u'\n').toStdString();
  QDir(programa.filePath(u"mdfe"_s)).removeRecursively();
}

TEST_F(TelaMDFe, NovoManifestoRecusasNumeroSerieEDetalhe) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& e) { erros << e; });
  TFormMDFe* f = abre();
  // The screen's own handler while it is open: the error reaches the user.
  kv::trataErro(u"falhou"_s);
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, aconteceu o seguinte erro: \nfalhou");
  EXPECT_EQ(f->DanfeMdfe.RecordCount(), 0);
  EXPECT_EQ(f->WindowState(), wsMaximized);
  // The whole command bar fits a screen 1366 pixels wide.
  EXPECT_LE(f->minimumSizeHint().width(), 1366);
  EXPECT_LE(f->PnBotoes->minimumSizeHint().width(), 1366 - 20);

  // Nothing chosen: the save is refused for the company, then for the vehicle.
  f->DanfeMdfe.Append();
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, o campo empresa está em branco, deve ser preenchido!");
  EXPECT_EQ(f->DanfeMdfe.State(), dsInsert);
  EXPECT_EQ(f->DbgNFE->SelectedField()->FieldName().toLower(), "empresa");
  // Typing in the company's column is refused: only F3 fills it.
  f->DbgNFE->setFocus();
  teclaEm(f->DbgNFE, Qt::Key_X, u"X"_s);
  teclaEm(f->DbgNFE, Qt::Key_Tab);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, este campo só pode ser alterado por F3 !!!");
  EXPECT_TRUE(f->DanfeMdfe.FieldByName("empresa")->AsString().isEmpty());
  f->DanfeMdfe.FieldByName("empresa")->SetAsString("LOJA");
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, o veículo deve ser informado!");
  f->DanfeMdfe.Cancel();
  EXPECT_EQ(p.valor("select count(*) from danfemdfe"), "0");

  // A whole new manifest: number 1, the company's series, and the detail opens.
  novoManifesto(f);
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.linhas("select concat(id_mdfe,'|',empresa,'|',id_veiculo,'|',serie) from danfemdfe"),
            QStringList({"1|LOJA|3|7"}));
  EXPECT_TRUE(f->PnDetalhe->isVisible());
  EXPECT_EQ(f->PgConfigurar->currentWidget(), f->TabDados);
  EXPECT_EQ(f->DbVeicPlaca->text(), "ABC1D23");
  clica(f->btnSaidaConfig);
  EXPECT_FALSE(f->PnDetalhe->isVisible());

  // The second one is the highest plus one; Enter past the last column of the
  // new row stores it and opens its detail.
  p.executa("update danfemdfe set id_mdfe=20");
  novoManifesto(f);
  f->DbgNFE->setFocus();
  f->DbgNFE->SetSelectedIndex(f->DbgNFE->QuantasColunasVisiveis() - 1);
  teclaEm(f->DbgNFE, Qt::Key_Return);
  EXPECT_TRUE(f->PnDetalhe->isVisible());
  EXPECT_EQ(f->DbgNFE->SelectedIndex(), 0);
  EXPECT_EQ(p.linhas("select id_mdfe from danfemdfe order by id_mdfe"), QStringList({"20", "21"}));

  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FormMDFeAberto(), nullptr);
  // The handler before the screen is back.
  kv::trataErro(u"depois"_s);
  EXPECT_EQ(erros, QStringList({"depois"}));
  kv::defineManipuladorErro({});
}

TEST_F(TelaMDFe, ListasDoDetalheCascataRecusasETotais) {
  p.executa("insert into danfemdfe (id_mdfe,empresa,id_veiculo,serie) values (5,'LOJA',3,'7')");
  TFormMDFe* f = abre();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());

  // A loading place included through the lookup-table screen, stamped with the manifest.
  p.roteiro.janela({comoJanela<TTabelasAdmin>([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), u" Local carregamento - MDFe - 0 Registro(s)"_s);
                    }),
                    pressiona("BtIncluir"), comoJanela<TTabelasAdmin>([](TTabelasAdmin* t) {
                      t->Grid1->DataSet()->FieldByName("cidade")->SetAsString("RECIFE");
                      t->Grid1->DataSet()->FieldByName("uf")->SetAsString("PE");
                    }),
                    pressiona("BtGravar"), pressiona("BtSaida")});
  clica(f->btnIncluirCarregamento);
  EXPECT_EQ(f->DbgLocalCarregamento->DataSet()->RecordCount(), 1);
  EXPECT_EQ(p.linhas("select concat(id_tabela,tipo,cargadescarga) from localcargadescarga"),
            QStringList({"5MDFeC"}));

  // The documents tab: a note needs an unloading place, a cargo unit a transport unit.
  f->PgConfigurar->setCurrentWidget(f->TabInfoDocs);
  EXPECT_EQ(f->ModoDocs, mdfetela::ModoDocumentos::Descarregamento);
  f->ModoDocs = mdfetela::ModoDocumentos::Referenciadas;
  clica(f->btnLocalDescarregamento);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, é necessário incluir um município para que seja referênciada uma nota!");
  f->ModoDocs = mdfetela::ModoDocumentos::UnidadesCarga;
  clica(f->btnLocalDescarregamento);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!");

  // Rows under two unloading places: the grids follow the focused place and unit.
  p.executa("insert into localcargadescarga (recno,id_tabela,tipo,cargadescarga,cidade) values "
            "(50,5,'MDFe','D','OLINDA'),(51,5,'MDFe','D','NATAL')");
  const QString nfe = u"26260200000000000001550010000000011000000010"_s;
  const QString cte = u"26260200000000000001570010000000011000000010"_s;
  p.executa(u"insert into notareferencia (id_tabela,tipo,id_referencia,chave) values (50,'MDFe',8,'%1'),"
            "(51,'MDFe',9,'%2'),(51,'MDFe',10,'%1')"_s.arg(nfe, cte));
  p.executa("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
            "(30,8,'MDFe','T'),(31,30,'MDFe','C')");
  p.executa("insert into lacres (id_undtransporte,tipo,destinolacre,numerolacre) values "
            "(30,'MDFe','Transporte','LT'),(31,'MDFe','Carga','LC'),(5,'MDFe','Cabeçalho','LH')");
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  f->PgConfigurar->setCurrentWidget(f->TabInfoDocs);
  TDataSet* locais = f->DbgLocalDescarregamento->DataSet();
  ASSERT_EQ(locais->RecordCount(), 2);
  locais->Locate("recno", "50", {});
  EXPECT_EQ(f->DbgNotareferenciada->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DbgUnidadeTransporte->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DbgLacresUnidadeTransp->DataSet()->FieldByName("numerolacre")->AsString(), "LT");
  EXPECT_EQ(f->DbgTabelaUnidadeDeCarga->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DbgLacresUnidadeCarga->DataSet()->FieldByName("numerolacre")->AsString(), "LC");
  locais->Locate("recno", "51", {});
  EXPECT_EQ(f->DbgNotareferenciada->DataSet()->RecordCount(), 2);
  EXPECT_EQ(f->DbgUnidadeTransporte->DataSet()->RecordCount(), 0);
  EXPECT_EQ(f->DbgTabelaUnidadeDeCarga->DataSet()->RecordCount(), 0);
  EXPECT_EQ(f->DbgLacresUnidadeCarga->DataSet()->RecordCount(), 0);

  // Totals: the NF-e and CT-e under the unloading places, and the manifest's seals.
  f->PgConfigurar->setCurrentWidget(f->TabTotalizadores);
  EXPECT_EQ(f->EdtQtdeNFe->text(), "2");
  EXPECT_EQ(f->EdtQtdeCTe->text(), "1");
  EXPECT_EQ(f->DbgLacresCabecalho->DataSet()->RecordCount(), 1);

  // The toll vouchers show their value.
  p.executa("insert into valepedagio (id_tabela,tipo,cnpjfornecvale,valorvale) values (5,'MDFe','111',12.5)");
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  QStringList titulos;
  for (int i = 0; i < f->DbgValePedagio->Columns().Count(); ++i)
    titulos << f->DbgValePedagio->Columns()[i]->Title.Caption;
  EXPECT_EQ(titulos, QStringList({"cnpjfornecvale", "numcomprovantecompra", "cnpjresponsavelpagto", "Valor do vale"}));
  EXPECT_EQ(f->DbgValePedagio->DataSet()->FieldByName("valorvale")->AsFloat(), 12.5);

  // A trailer removed is only its link row.
  p.executa("insert into relacaoreboque (id_tabela,tipo,id_veiculo,placa) values (5,'MDFe',4,'XYZ9K87')");
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  ASSERT_EQ(f->DbgReboque->DataSet()->RecordCount(), 1);
  p.roteiro.responde("SIM");
  clica(f->BtnExcluirReboque);
  EXPECT_EQ(f->DbgReboque->DataSet()->RecordCount(), 0);
  EXPECT_EQ(p.valor("select count(*) from veiculofiscal where id_veiculo=4"), "1");
}

// The detail's lists of fixed choices take only their items, as the build reads
// them: typed in small letters a text becomes the item it begins; a text no item
// begins keeps the value stored, and the manifest is saved with the items.
TEST_F(TelaMDFe, ListasFixasDoDetalheSoGuardamSeusItens) {
  p.executa("insert into danfemdfe (id_mdfe,empresa,id_veiculo,serie,uf,ufdescarregamento,emitprestaservicotransp,"
            "modalidade,undmedidapeso) values (5,'LOJA',3,'7','PE','PE','Transportadora','Rodoviário','KG')");
  TFormMDFe* f = abre();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());
  ConfereListasFixas(
      f->DanfeMdfe,
      {{f->DbUf, "uf", {{"ba", "BA"}, {"bh", "BA"}, {"sp", "SP"}}},
       {f->DbUfDescarga, "ufdescarregamento", {{"rn", "RN"}, {"xx", "RN"}}},
       {f->DbTipoEmitente, "emitprestaservicotransp",
        {{"transporta carga", "Transporta Carga Própria"}, {"frota", "Transporta Carga Própria"}}},
       {f->DbModalidade, "modalidade", {{"aqua", "Aquaviário"}, {"navio", "Aquaviário"}, {"rod", "Rodoviário"}}},
       {f->DbUnidadePeso, "undmedidapeso", {{"ton", "TON"}, {"quilo", "TON"}, {"lt", "LT"}}}},
      Qt::Key_Tab);  // each typed, then on to the next field
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(p.valor("select concat_ws('|',uf,ufdescarregamento,emitprestaservicotransp,modalidade,undmedidapeso) "
                    "from danfemdfe"),
            u"SP|RN|Transporta Carga Própria|Rodoviário|LT"_s);
}

TEST_F(TelaMDFe, ExclusaoComLiberacaoEFiltro) {
  p.executa("insert into danfemdfe (recno,id_mdfe,empresa,id_veiculo,serie,nf,autorizacao,emissao) values "
            "(1,1,'LOJA',3,'7','10','Autorizado','2026-02-10 10:00'),(2,2,'LOJA',3,'7','11','Cancelado',"
            "'2026-03-10 10:00')");
  p.executa("insert into condutores (id_tabela,tipo,nome) values (2,'MDFe','ANA'),(2,'CTe','BIA')");
  TFormMDFe* f = abre();
  EXPECT_EQ(f->DanfeMdfe.RecordCount(), 2);

  // A start date without an end: refused in red, the register unchanged.
  clica(f->DanfFiltroOn);
  EXPECT_TRUE(f->PnFiltro->isVisible());
  f->EmissaoInicio->setText(u"01/02/2026 00:00"_s);
  clica(f->FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().corFonte, clRed);
  EXPECT_EQ(f->DanfeMdfe.RecordCount(), 2);
  // Both dates and the status preset: one manifest.
  f->EmissaoFim->setText(u"28/02/2026 23:59"_s);
  clica(f->FiltroSiga);
  EXPECT_FALSE(f->PnFiltro->isVisible());
  ASSERT_EQ(f->DanfeMdfe.RecordCount(), 1);
  EXPECT_EQ(f->DanfeMdfe.FieldByName("nf")->AsString(), "10");
  clica(f->DanfFiltroOn);
  clica(f->CancelaFiltro);
  EXPECT_EQ(f->DanfeMdfe.RecordCount(), 2);

  // Both days left blank, the months and years typed: refused naming the start,
  // never the period dropped and every manifest listed; the day's first place
  // left blank is the day itself.
  const auto digitaData = [&](TMaskEdit* e, const char* Dia, const char* Resto) {
    e->setFocus();
    e->clear();
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, QString::fromLatin1(Dia));
    e->setCursorPosition(3);
    QTest::keyClicks(e, QString::fromLatin1(Resto));
  };
  clica(f->DanfFiltroOn);
  f->NotaFiscalStatus->setCurrentText(QString());
  digitaData(f->EmissaoInicio, "", "0220260000");
  digitaData(f->EmissaoFim, "", "0320262359");
  p.roteiro.limpa();
  clica(f->FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().corFonte, clRed);
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(u", a data de emissão inicial informada não é válida, verifique!"_s))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(f->PnFiltro->isVisible());
  digitaData(f->EmissaoInicio, "", "");
  digitaData(f->EmissaoFim, "", "");
  QTest::keyClick(f->EmissaoInicio, Qt::Key_Home);
  QTest::keyClick(f->EmissaoInicio, Qt::Key_Right);
  QTest::keyClicks(f->EmissaoInicio, u"1022026"_s);
  QTest::keyClick(f->EmissaoFim, Qt::Key_Home);
  QTest::keyClicks(f->EmissaoFim, u"28022026"_s);
  clica(f->FiltroSiga);
  EXPECT_FALSE(f->PnFiltro->isVisible()) << f->EmissaoInicio->text().toStdString() << "|"
                                          << f->EmissaoFim->text().toStdString() << "|"
                                          << p.roteiro.ultima().texto.toStdString();
  ASSERT_EQ(f->DanfeMdfe.RecordCount(), 1);
  EXPECT_EQ(f->DanfeMdfe.FieldByName("nf")->AsString(), "10");
  clica(f->DanfFiltroOn);
  clica(f->CancelaFiltro);
  // A blank inside the start's day ("1 /02/2026", the month typed after one
  // digit) is refused naming the start, where the period began on the 1st.
  clica(f->DanfFiltroOn);
  digitaData(f->EmissaoInicio, "1", "0220260000");
  digitaData(f->EmissaoFim, "28", "0220262359");
  p.roteiro.limpa();
  clica(f->FiltroSiga);
  EXPECT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(u", a data de emissão inicial informada não é válida, verifique!"_s))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(f->PnFiltro->isVisible());
  clica(f->CancelaFiltro);

  // Deleting asks a supervisor's release; refused, nothing goes.
  QStringList pedidos;
  bool libera = false;
  // The text preset for the releaser (none) and the detail its log writes.
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8, int,
                                double, const QString& Detalhe) {
    pedidos << Titulo + u'|' + Direito + u'|' + Mensagem + u'|' + Detalhe;
    return libera;
  });
  f->DanfeMdfe.Locate("recno", "2", {});
  clica(f->ImExcluir);
  EXPECT_EQ(pedidos, QStringList({"Excluir danfe|notaeletronicaexcluirdanfe||excluído danfe do movimento [LOJA 11]"}));
  EXPECT_EQ(p.valor("select count(*) from danfemdfe"), "2");
  libera = true;
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select id_mdfe from danfemdfe"), QStringList({"1"}));
  EXPECT_EQ(p.linhas("select tipo from condutores"), QStringList({"CTe"}));
  EXPECT_EQ(f->DanfeMdfe.RecordCount(), 1);

  // "12" closes the authorised manifest while "a0"'s release is asked: its row
  // stays, and the user is told nothing was deleted.
  kvtest::DuasEstacoes e(p.amb);
  DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double, const QString&) {
    e.B.executa("update danfemdfe set autorizacao='Encerrado' where id_mdfe=1");
    return true;
  });
  f->DanfeMdfe.Locate("recno", "1", {});
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select concat(id_mdfe,autorizacao) from danfemdfe"), QStringList({"1Encerrado"}));
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, o manifesto [10] mudou de situação em outra estação, nada foi excluído !!!");

  // "12" starts transmitting it (its closing, say) while the release is asked:
  // nothing is deleted, and the user is told it is being transmitted, not that
  // it changed.
  TTravaRede transmissao(mdfetela::NomeTravaTransmissao(u"danfemdfe"_s, 1));
  DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double, const QString&) {
    return transmissao.Toma(e.B.Rede.get());
  });
  f->DanfeMdfe.Locate("recno", "1", {});
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select concat(id_mdfe,autorizacao) from danfemdfe"), QStringList({"1Encerrado"}));
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, o manifesto [10] está sendo transmitido à Sefaz em outra estação (envio ou evento), nada foi "
            "excluído: aguarde o fim e confira a situação dele !!!");
}

// The export writes the XML of the manifests the register shows (authorised,
// else cancelled; none skipped) into a zip beside the folder of the files.
TEST_F(TelaMDFe, ExportaOsXmlDoConjuntoFiltrado) {
  const QString a = u"26260211222333000181580010000000011000000011"_s;
  const QString b = u"26260211222333000181580010000000021000000022"_s;
  p.executa(u"insert into danfemdfe (id_mdfe,empresa,autorizacao,chv_mdfe,xmlautorizado,xmlcancelado) values "
            "(1,'LOJA','Autorizado','%1','<mdfeProc>A</mdfeProc>',''),"
            "(2,'LOJA','Cancelado','%2','','<procEventoMDFe>B</procEventoMDFe>'),"
            "(3,'LOJA','Autorizado','2626999','',''),(4,'LOJA','Pendente','999','<x/>','')"_s.arg(a, b));
  QTemporaryDir destino;
  TFormMDFe* f = abre();
  QStringList abertas;
  f->AbrePasta = [&](const QString& Pasta) { abertas << Pasta; };
  // The set on screen: the keys that begin with 2626, one of them without XML.
  clica(f->DanfFiltroOn);
  f->NotaFiscalStatus->setCurrentText(QString());
  f->EdtChaveAcesso->setText(u"2626"_s);
  clica(f->FiltroSiga);
  ASSERT_EQ(f->DanfeMdfe.RecordCount(), 3);

  p.roteiro.responde("SIM");
  p.roteiro.respondeDialogo(destino.path());
  clica(f->DanfExportar);
  const QStringList zips = QDir(destino.path()).entryList({u"Xml_*.zip"_s}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  const QString zip = destino.path() + u'/' + zips[0];
  EXPECT_EQ(kv::EntradasZip(zip), QStringList({a + u"-mdfe.xml"_s, b + u"-mdfe.xml"_s}));
  QProcess unzip;
  unzip.start(u"unzip"_s, {u"-t"_s, zip});
  ASSERT_TRUE(unzip.waitForFinished(10000));
  EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
  const QStringList pastas = QDir(destino.path()).entryList({u"Xml_*"_s}, QDir::Dirs);
  ASSERT_EQ(pastas.size(), 1);
  QFile xml(destino.path() + u'/' + pastas[0] + u'/' + b + u"-mdfe.xml"_s);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_EQ(xml.readAll(), "<procEventoMDFe>B</procEventoMDFe>");
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(u"Ana, fim da exportação, arquivo gerado e compactado [Xml_"_s));
  EXPECT_EQ(abertas, QStringList({destino.path() + u'/'}));
}

// Leaving with a row being edited asks whether to save it.
// The panels' captioned buttons show their pictures from the program's "\btn\"
// folder too: the PNG first where the screen asks for it, nothing when absent.
TEST_F(TelaMDFe, BotoesDosPaineisMostramSuasFiguras) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  ASSERT_TRUE(QDir(pasta.path()).mkpath(u"btn"_s));
  auto figura = [&](const QString& Nome, Qt::GlobalColor Cor) {
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(Cor);
    ASSERT_TRUE(i.save(pasta.path() + u"/btn/"_s + Nome));
  };
  figura(u"PeqSiga1.bmp"_s, Qt::green);
  figura(u"PeqIncluir1.bmp"_s, Qt::blue);
  figura(u"peqlacre1.png"_s, Qt::red);
  figura(u"peqlacre1.bmp"_s, Qt::blue);
  const QString antes = PastaPrograma;
  PastaPrograma = pasta.path();
  TFormMDFe* f = abre();
  PastaPrograma = antes;
  auto cor = [](QPushButton* b) {
    return b->icon().isNull() ? QColor() : QColor(b->icon().pixmap(16, 16).toImage().pixel(8, 8));
  };
  EXPECT_EQ(cor(f->FiltroSiga), QColor(Qt::green));
  EXPECT_EQ(cor(f->CancelamentoSiga), QColor(Qt::green));
  EXPECT_EQ(cor(f->btnIncluirCarregamento), QColor(Qt::blue));
  EXPECT_EQ(cor(f->btnLocalDescarregamento), QColor(Qt::blue));
  EXPECT_EQ(cor(f->btnLacresCabecalho), QColor(Qt::red));
  EXPECT_TRUE(f->btnExcluirCarregamento->icon().isNull());
}

TEST_F(TelaMDFe, SaidaPerguntaSeGravaAEdicao) {
  p.executa("insert into danfemdfe (id_mdfe,empresa,id_veiculo,serie) values (1,'LOJA',3,'7')");
  TFormMDFe* f = abre();
  QPointer<TFormMDFe> tela = f;
  // A saved edit says so in green and closes by itself.
  f->DanfeMdfe.Edit();
  f->DanfeMdfe.FieldByName("ciot")->SetAsString("999");
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, alterações foram salvas!");
  EXPECT_EQ(p.roteiro.ultima().titulo, "Atenção");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen);
  EXPECT_EQ(p.roteiro.ultima().tempo, 5);
  EXPECT_EQ(p.valor("select ciot from danfemdfe"), "999");
  EXPECT_FALSE(f->PnDetalhe->isVisible());
  f->DanfeMdfe.Edit();
  f->DanfeMdfe.FieldByName("rntrc")->SetAsString("12345678");
  p.roteiro.responde("SIM");
  clica(f->SelecionarSaida);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tela.isNull());
  EXPECT_EQ(p.roteiro.ultima().texto, "salvar as alterações?");
  EXPECT_EQ(p.valor("select rntrc from danfemdfe"), "12345678");
}

}  // namespace
// A manifest of older rows, whose fixed choices hold texts outside their lists,
// shows them as stored and keeps them when another field is saved (the build
// reads them as before); chosen by the keyboard, with the arrows or from the
// open list, the item is what the manifest keeps.
TEST_F(TelaMDFe, ListasFixasMostramOValorAntigoEAceitamEscolhaPeloTeclado) {
  p.executa("insert into danfemdfe (id_mdfe,empresa,id_veiculo,serie,uf,ufdescarregamento,emitprestaservicotransp,"
            "modalidade,undmedidapeso) values (5,'LOJA',3,'7','pe','XX','1','1','quilo')");
  TFormMDFe* f = abre();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());
  EXPECT_EQ(QStringList({f->DbUf->currentText(), f->DbUfDescarga->currentText(), f->DbTipoEmitente->currentText(),
                         f->DbModalidade->currentText(), f->DbUnidadePeso->currentText()}),
            QStringList({"pe", "XX", "1", "1", "quilo"}));
  for (TDBComboBox* c : {f->DbUf, f->DbModalidade}) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Tab);
  }
  f->DbSerie->setFocus();
  f->DbSerie->selectAll();
  QTest::keyClicks(f->DbSerie, "8");
  QTest::keyClick(f->DbSerie, Qt::Key_Tab);
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(p.valor("select concat_ws('|',serie,uf,ufdescarregamento,emitprestaservicotransp,modalidade,"
                    "undmedidapeso) from danfemdfe"),
            u"8|pe|XX|1|1|quilo"_s);

  clica(f->Detalhar);
  f->DbModalidade->setFocus();
  QTest::keyClick(f->DbModalidade, Qt::Key_Down);  // from the older value, the list's first item
  QTest::keyClick(f->DbModalidade, Qt::Key_Down);
  QTest::keyClick(f->DbModalidade, Qt::Key_Tab);
  f->DbTipoEmitente->setFocus();
  f->DbTipoEmitente->showPopup();
  f->DbTipoEmitente->view()->setCurrentIndex(f->DbTipoEmitente->view()->model()->index(1, 0));
  QTest::keyClick(f->DbTipoEmitente->view(), Qt::Key_Return);
  QTest::keyClick(f->DbTipoEmitente, Qt::Key_Tab);
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(p.valor("select concat_ws('|',modalidade,emitprestaservicotransp,uf) from danfemdfe"),
            u"Aéreo|Transportadora|pe"_s);
}

}  // namespace kvtest
