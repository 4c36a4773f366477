// The CT-e screen driven headless as a clerk drives it, on the test server: the
// register (new bill by F3, the record rule's refusals, F3-only company, key,
// filter, deletion with the supervisor's release), the detail panel's lists
// through the lookup-table screen and in place, the documents tab's cascade
// and refusals, the modal and the key guard of the editable lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/TravaRede.h"
#include "fiscal/gui/CTe.h"
#include "fiscal/mdfetela/MDFeRegras.h"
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

class TelaCTe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, u"Ana"_s);
    DefineEmpresaLogada(u"LOJA"_s);
    for (const char* t : {"danfecte", "condutores", "relacaoreboque", "valepedagio", "codpass", "obscontribuinte",
                          "obsfisco", "ordemcoleta", "detalhecarga", "seguro", "notareferencia",
                          "unidadetransportecarga", "lacres", "autorizadownload", "empresa", "natureza"})
      p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("insert into empresa (descricao,seriecte,rntrc) values ('LOJA','4','12345678')");
    p.executa("insert into natureza (codigo,descricao) values ('5353','Prestação de serviço de transporte')");
    const QString empresas = NomeTabelaMaquina(u"tempempresav"_s);
    p.amb.executaTmp(u"delete from "_s + empresas);
    p.amb.executaTmp(u"insert into "_s + empresas + u" (descricao) values ('LOJA')"_s);
  }
  void TearDown() override {
    if (TFormCTe* f = FormCTeAberto()) {
      f->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    DefineLiberacaoSupervisor(nullptr);
  }
  TFormCTe* abre() {
    AbreFormCTe();
    TFormCTe* f = FormCTeAberto();
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->activateWindow();
    QCoreApplication::processEvents();
    return f;
  }
  // The stored rows of a detail table, as "id_tabela|tipo|column".
  QStringList linhas(const char* Tabela, const char* Coluna) {
    return p.linhas(u"select concat(id_tabela,'|',tipo,'|',coalesce(%2,'')) from %1 order by recno"_s.arg(
        QLatin1String(Tabela), QLatin1String(Coluna)));
  }
  Partida p;
};

// Schemas missing when the screen opens: the program offers the download of the
// update server's "cte.zip" and, on "SIM", unpacks it into the schemas folder.
TEST_F(TelaCTe, EsquemasQueFaltamOferecemODownload) {
  kvtest::ServidorAtualizacaoTeste srv;
  ASSERT_TRUE(srv.ativo());
  const QDir programa(PastaPrograma);
  QDir(programa.filePath(u"cte"_s)).removeRecursively();
  QTemporaryDir origem;
  QFile xsd(origem.filePath(u"cte_v4.00.xsd"_s));
  ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
  xsd.write("<xs:schema/>");
  xsd.close();
  kv::AdicionaAoZip(origem.filePath(u"cte.zip"_s), {xsd.fileName()});
  QFile zip(origem.filePath(u"cte.zip"_s));
  ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
  srv.publica(u"public/schemas/cte.zip"_s, zip.readAll());
  p.roteiro.responde(u"SIM"_s);
  abre();
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(u"não encontrei o arquivo [ cte.zip ]"_s))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(QFile::exists(programa.filePath(u"cte/schemas/cte_v4.00.xsd"_s)));
  QDir(programa.filePath(u"cte"_s)).removeRecursively();
}

TEST_F(TelaCTe, NovoConhecimentoRecusasChaveEDetalhe) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& e) { erros << e; });
  TFormCTe* f = abre();
  // The screen's own handler while it is open.
  kv::trataErro(u"falhou"_s);
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, aconteceu o seguinte erro: \nfalhou");
  EXPECT_EQ(f->WindowState(), wsMaximized);
  EXPECT_EQ(f->windowTitle(), "Conhecimento de tranporte eletrônico");
  EXPECT_LE(f->PnBotoes->minimumSizeHint().width(), 1366 - 20);

  // Nothing chosen: refused for the company (yellow), the row stays in insert.
  f->Danfe11.Append();
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, o campo empresa está em branco, deve ser preenchido!");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clYellow);
  EXPECT_EQ(f->Danfe11.State(), dsInsert);
  EXPECT_EQ(f->DbgNFE->SelectedField()->FieldName().toLower(), "empresa");
  // Typing into the company's column is refused: only F3 fills it.
  f->DbgNFE->setFocus();
  teclaEm(f->DbgNFE, Qt::Key_X, u"X"_s);
  teclaEm(f->DbgNFE, Qt::Key_Tab);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, este campo só pode ser alterado por F3 !!!");
  EXPECT_TRUE(f->Danfe11.FieldByName("empresa")->AsString().isEmpty());
  // A nature that is not in the table: red, the nature's column selected.
  f->Danfe11.FieldByName("empresa")->SetAsString("LOJA");
  f->Danfe11.FieldByName("natureza")->SetAsString("6999");
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, Natureza da Operação não existe, verifique !!!");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clRed);
  EXPECT_EQ(f->DbgNFE->SelectedField()->FieldName().toLower(), "natureza");
  f->Danfe11.Cancel();
  EXPECT_EQ(p.valor("select count(*) from danfecte"), "0");

  // A new bill as a clerk makes it: the company by F3 at once, the nature by
  // F3; key 1, the operator, the company's series and RNTRC; the detail opens.
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), u"Empresas do Grupo"_s); }),
                    digita(u"LOJA"_s), tecla(Qt::Key_Return)});
  clica(f->btnIncluir);
  EXPECT_EQ(f->Danfe11.FieldByName("empresa")->AsString(), "LOJA");
  f->DbgNFE->SetSelectedIndex(IndiceColunaGrade(f->DbgNFE, u"natureza"_s));
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), u"Natureza da Operação"_s); }),
                    digita(u"5353"_s), tecla(Qt::Key_Return)});
  teclaEm(f->DbgNFE, Qt::Key_F3);
  EXPECT_EQ(f->Danfe11.FieldByName("natureza")->AsString(), "5353");
  clica(f->btnSalvarDanfe);
  EXPECT_EQ(p.linhas("select concat(id_cte,'|',operador,'|',empresa,'|',serie,'|',rntrc,'|',natureza) from danfecte"),
            QStringList({"1|Ana|LOJA|4|12345678|5353"}));
  EXPECT_TRUE(f->PnDetalhe->isVisible());
  EXPECT_EQ(f->PgConfigurar->currentWidget(), f->TabDados);
  EXPECT_EQ(f->LbModeloValor->text(), "57");
  // An edit saved from the panel is confirmed in green.
  f->DbRntrc->setText(u"87654321"_s);
  f->Danfe11.Edit();
  f->Danfe11.FieldByName("rntrc")->SetAsString("87654321");
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, alterações foram salvas!");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen);
  clica(f->btnSaidaConfig);
  EXPECT_FALSE(f->PnDetalhe->isVisible());

  // The next key is the highest plus one; Enter past the last column of the
  // new row stores it and opens its detail.
  p.executa("update danfecte set id_cte=20");
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql*) {}), digita(u"LOJA"_s), tecla(Qt::Key_Return)});
  clica(f->btnIncluir);
  f->DbgNFE->setFocus();
  f->DbgNFE->SetSelectedIndex(f->DbgNFE->QuantasColunasVisiveis() - 1);
  teclaEm(f->DbgNFE, Qt::Key_Return);
  EXPECT_TRUE(f->PnDetalhe->isVisible());
  EXPECT_EQ(f->DbgNFE->SelectedIndex(), 0);
  EXPECT_EQ(p.linhas("select id_cte from danfecte order by id_cte"), QStringList({"20", "21"}));

  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FormCTeAberto(), nullptr);
  kv::trataErro(u"depois"_s);
  EXPECT_EQ(erros, QStringList({"depois"}));
  kv::defineManipuladorErro({});
}

TEST_F(TelaCTe, FiltroEExclusaoSemDeixarLinhasDeDetalhe) {
  p.executa("insert into danfecte (recno,id_cte,empresa,serie,nf,autorizacao,emissao) values "
            "(1,1,'LOJA','4','123','Autorizado','2026-02-10 10:00'),(2,2,'LOJA','4','1234','Cancelado',"
            "'2026-03-10 10:00')");
  p.executa("insert into condutores (id_tabela,tipo,nome) values (2,'CTe','ANA'),(2,'MDFe','BIA')");
  p.executa("insert into obsfisco (id_tabela,tipo,xcampo) values (2,'CTe','A')");
  p.executa("insert into lacres (id_undtransporte,tipo,destinolacre) values (2,'CTe','Cabeçalho')");
  TFormCTe* f = abre();
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);

  // A start date alone: refused in red, the end date focused, nothing reopened.
  clica(f->DanfFiltroOn);
  EXPECT_TRUE(f->PnFiltro->isVisible());
  f->EmissaoInicio->setText(u"01/02/2026 00:00"_s);
  clica(f->FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().corFonte, clRed);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(u"Ana, quando escolher o período defina o "_s));
  EXPECT_EQ(QApplication::focusWidget(), f->EmissaoFim);
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);
  // No dates, no status: the number matches any part of nf.
  f->EmissaoInicio->clear();
  f->NotaFiscalStatus->setCurrentText(QString());
  f->NotaFiscalNumero->setText(u"23"_s);
  clica(f->FiltroSiga);
  EXPECT_FALSE(f->PnFiltro->isVisible());
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);
  clica(f->DanfFiltroOn);
  f->NotaFiscalNumero->setText(u"1234"_s);
  clica(f->FiltroSiga);
  EXPECT_EQ(f->Danfe11.RecordCount(), 1);
  clica(f->DanfFiltroOn);
  clica(f->CancelaFiltro);
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);

  // Both days left blank, the rest of the dates typed: refused naming the start,
  // never the period dropped and every bill listed.
  clica(f->DanfFiltroOn);
  f->NotaFiscalNumero->clear();
  for (TMaskEdit* e : {f->EmissaoInicio, f->EmissaoFim}) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(3);
    QTest::keyClicks(e, e == f->EmissaoInicio ? u"0220260000"_s : u"0320262359"_s);
  }
  clica(f->FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().corFonte, clRed);
  EXPECT_EQ(p.roteiro.ultima().texto, u"Ana, a data de emissão inicial informada não é válida, verifique!"_s);
  EXPECT_TRUE(f->PnFiltro->isVisible());
  clica(f->CancelaFiltro);
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);

  // The dates are read as their boxes show them: a blank inside the start's day
  // ("5 /02/2026") is refused naming the start, where the period began on the
  // 5th; its first place left blank (" 5/02/2026") is the 5th.
  const struct {
    int cursor;            // where the start's day is typed in the emptied box
    const char* mensagem;  // empty: the period lists the bills within it
  } casos[] = {{0, "Ana, a data de emissão inicial informada não é válida, verifique!"}, {1, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cursor);
    clica(f->DanfFiltroOn);
    for (TMaskEdit* e : {f->EmissaoInicio, f->EmissaoFim}) {
      e->setFocus();
      e->clear();
    }
    f->EmissaoInicio->setCursorPosition(c.cursor);
    QTest::keyClicks(f->EmissaoInicio, u"5"_s);
    f->EmissaoInicio->setCursorPosition(3);
    QTest::keyClicks(f->EmissaoInicio, u"0220260000"_s);
    QTest::keyClicks(f->EmissaoFim, u"030320262359"_s);
    p.roteiro.limpa();
    clica(f->FiltroSiga);
    if (*c.mensagem) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << f->EmissaoInicio->displayText().toStdString();
      EXPECT_TRUE(f->PnFiltro->isVisible());
      clica(f->CancelaFiltro);
    } else {
      EXPECT_EQ(p.roteiro.textos(), QStringList{}) << f->EmissaoInicio->displayText().toStdString();
      EXPECT_EQ(f->Danfe11.RecordCount(), 1);
      clica(f->DanfFiltroOn);
      clica(f->CancelaFiltro);
    }
  }
  EXPECT_EQ(f->Danfe11.RecordCount(), 2);

  // The delete asks a supervisor's release; granted, the bill goes with every
  // row of kind CTe under its key, and the MDF-e's rows stay.
  QStringList pedidos;
  bool libera = false;
  // The text preset for the releaser (none) and the detail its log writes.
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8, int,
                                double, const QString& Detalhe) {
    pedidos << Titulo + u'|' + Direito + u'|' + Mensagem + u'|' + Detalhe;
    return libera;
  });
  f->Danfe11.Locate("recno", "2", {});
  clica(f->ImExcluir);
  EXPECT_EQ(pedidos,
            QStringList({"Excluir danfe|notaeletronicaexcluirdanfe||excluído danfe do movimento [LOJA 1234]"}));
  EXPECT_EQ(p.valor("select count(*) from danfecte"), "2");
  libera = true;
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select id_cte from danfecte"), QStringList({"1"}));
  EXPECT_EQ(p.linhas("select tipo from condutores"), QStringList({"MDFe"}));
  EXPECT_EQ(p.valor("select count(*) from obsfisco"), "0");
  EXPECT_EQ(p.valor("select count(*) from lacres"), "0");

  // "12" cancels the authorised bill while "a0"'s release is asked: its row
  // stays, and the user is told nothing was deleted.
  kvtest::DuasEstacoes e(p.amb);
  DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double, const QString&) {
    e.B.executa("update danfecte set autorizacao='Cancelado' where id_cte=1");
    return true;
  });
  f->Danfe11.Locate("recno", "1", {});
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select concat(id_cte,autorizacao) from danfecte"), QStringList({"1Cancelado"}));
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, o conhecimento [123] mudou de situação em outra estação, nada foi excluído !!!");

  // "12" starts transmitting it (an event, or a send) while the release is
  // asked: nothing is deleted, and the user is told it is being transmitted,
  // not that it changed.
  TTravaRede transmissao(mdfetela::NomeTravaTransmissao(u"danfecte"_s, 1));
  DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double, const QString&) {
    return transmissao.Toma(e.B.Rede.get());
  });
  f->Danfe11.Locate("recno", "1", {});
  clica(f->ImExcluir);
  EXPECT_EQ(p.linhas("select concat(id_cte,autorizacao) from danfecte"), QStringList({"1Cancelado"}));
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, o conhecimento [123] está sendo transmitido à Sefaz em outra estação (envio ou evento), nada foi "
            "excluído: aguarde o fim e confira a situação dele !!!");
}

TEST_F(TelaCTe, ListasDoDetalhePeloAbridorENoPainel) {
  p.executa("insert into danfecte (id_cte,empresa,serie,modalidade) values (5,'LOJA','4','Rodoviário')");
  TFormCTe* f = abre();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());

  // A driver through the lookup-table screen, stamped with the bill's key and kind.
  p.roteiro.janela({pressiona("BtIncluir"), comoJanela<TTabelasAdmin>([](TTabelasAdmin* t) {
                      t->Grid1->DataSet()->FieldByName("nome")->SetAsString("JOÃO");
                    }),
                    pressiona("BtGravar"), pressiona("BtSaida")});
  clica(f->BtnIncluirMotorista);
  EXPECT_EQ(linhas("condutores", "nome"), QStringList({"5|CTe|JOÃO"}));
  EXPECT_EQ(f->DBGCOndutores->DataSet()->RecordCount(), 1);
  p.roteiro.responde("SIM");
  clica(f->BtnExcluirMotorista);
  EXPECT_EQ(p.roteiro.ultima().texto, "Deseja excluir o registro selecionado?");
  EXPECT_EQ(p.valor("select count(*) from condutores"), "0");

  // Tax-office remarks typed in place: stamped, confirmed, shown on reopening.
  f->PgConfigurar->setCurrentWidget(f->TabObservacoes);
  f->PgObservacoes->setCurrentWidget(f->TabFisco);
  clica(f->btnIncluirObsFisco);
  TDataSet* fisco = f->DBGridObsfisco->DataSet();
  ASSERT_EQ(fisco->State(), dsInsert);
  fisco->FieldByName("xcampo")->SetAsString("Regime");
  fisco->FieldByName("xtexto")->SetAsString("Simples Nacional");
  clica(f->btnSalvarObsFisco);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, alterações foram salvas!");
  EXPECT_EQ(linhas("obsfisco", "xtexto"), QStringList({"5|CTe|Simples Nacional"}));
  // The insurance and a collection order pending edits are stored by "Gravar".
  f->PgConfigurar->setCurrentWidget(f->TabCTeNormal);
  f->PgCTeNormal->setCurrentWidget(f->TabSeguro);
  clica(f->btnIncluirSeguro);
  f->DBGridTabelaSeguro->DataSet()->FieldByName("respSeg")->SetAsString("Emitente CTe");
  EXPECT_EQ(f->DBGridTabelaSeguro->Columns()[0]->PickList, ctetela::ResponsaveisSeguro());
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(linhas("seguro", "respSeg"), QStringList({"5|CTe|Emitente CTe"}));
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  EXPECT_EQ(f->PgConfigurar->currentWidget(), f->TabDados);
  ASSERT_EQ(f->DBGridObsfisco->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DBGridObsfisco->DataSet()->FieldByName("xcampo")->AsString(), "Regime");
  EXPECT_EQ(f->DBGridTabelaSeguro->DataSet()->RecordCount(), 1);

  // Deleting a cargo quantity removes that quantity and no collection order.
  p.executa("insert into detalhecarga (id_tabela,tipo,cunid,qcarga) values (5,'CTe','KG',10),(5,'CTe','M3',2)");
  p.executa("insert into ordemcoleta (id_tabela,tipo,nocc) values (5,'CTe','991')");
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  TDataSet* cargas = f->DbGridInfCarga->DataSet();
  ASSERT_EQ(cargas->RecordCount(), 2);
  EXPECT_EQ(f->DbGridInfCarga->Columns()[0]->PickList, ctetela::UnidadesCarga());
  cargas->Locate("cunid", "KG", {});
  p.roteiro.responde("SIM");
  clica(f->btnExcluirCarga);
  EXPECT_EQ(linhas("detalhecarga", "cunid"), QStringList({"5|CTe|M3"}));
  EXPECT_EQ(linhas("ordemcoleta", "nocc"), QStringList({"5|CTe|991"}));

  // Tab on the last column of the last row of an editable list appends nothing;
  // nor do Down and Insert.
  f->PgConfigurar->setCurrentWidget(f->TabRodoviario);
  f->PgRodoviario->setCurrentWidget(f->TabDadosGerais);
  TDataSet* ordens = f->DBGridOrdemColeta->DataSet();
  ASSERT_EQ(ordens->RecordCount(), 1);
  f->DBGridOrdemColeta->setFocus();
  f->DBGridOrdemColeta->SetSelectedIndex(f->DBGridOrdemColeta->QuantasColunasVisiveis() - 1);
  for (int k : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Insert}) {
    teclaEm(f->DBGridOrdemColeta, k);
    EXPECT_NE(ordens->State(), dsInsert) << k;
  }
  EXPECT_EQ(ordens->RecordCount(), 1);
  // Enter walks the collection order's columns and, past the last, stores it.
  ordens->Edit();
  ordens->FieldByName("uf")->SetAsString("RS");
  teclaEm(f->DBGridOrdemColeta, Qt::Key_Return);
  EXPECT_EQ(f->DBGridOrdemColeta->SelectedIndex(), 0);
  EXPECT_EQ(p.valor("select uf from ordemcoleta"), "RS");

  // Only road transport for now: "Aquaviário" puts "Rodoviário" back.
  f->PgConfigurar->setCurrentWidget(f->TabDados);
  f->DbModalidade->setFocus();
  Q_EMIT f->DbModalidade->textActivated(u"Aquaviário"_s);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, no momento usar somente [RODOVIÁRIO]!");
  EXPECT_EQ(f->Danfe11.FieldByName("modalidade")->AsString(), "Rodoviário");
  EXPECT_EQ(f->DbModalidade->currentText(), "Rodoviário");

  // The start and end states take only a state of the list: typed in small
  // letters it becomes the state; a text no state begins keeps the one stored.
  for (const auto& [combo, campo] : {std::pair{f->DbUf, "uf"}, std::pair{f->DbUfDescarga, "ufdescarregamento"}}) {
    SCOPED_TRACE(campo);
    for (const auto& [digitado, fica] : {std::pair{"ba", "BA"}, std::pair{"bh", "BA"}, std::pair{"sp", "SP"}, std::pair{"xx", "SP"}}) {
      combo->setFocus();
      combo->lineEdit()->selectAll();
      QTest::keyClicks(combo, QString::fromLatin1(digitado));
      QTest::keyClick(combo, Qt::Key_Return);
      EXPECT_EQ(f->Danfe11.FieldByName(QString::fromLatin1(campo))->AsString(), fica) << digitado;
    }
  }
}

// A row typed in place into a list of a bill "12" deleted since "a0"'s panel
// opened: 12 deletes it before a0 saves, or once a0's save began and before it
// reads the bill again under lock. Saved by the list's button or by Enter on the
// last column, the row is refused with nothing stored, where it was stored
// under a bill no longer there ("alterações foram salvas!"), never to be seen.
TEST_F(TelaCTe, LinhaDaListaDeConhecimentoExcluidoEmOutraEstacaoRecusada) {
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    const char* tabela;
    std::function<void(TFormCTe*)> inclui;  // the row typed and stored
  };
  const Caso casos[] = {
      {"observação do fisco pelo botão", "obsfisco",
       [](TFormCTe* f) {
         f->PgConfigurar->setCurrentWidget(f->TabObservacoes);
         f->PgObservacoes->setCurrentWidget(f->TabFisco);
         clica(f->btnIncluirObsFisco);
         f->DBGridObsfisco->DataSet()->FieldByName("xtexto")->SetAsString("Simples Nacional");
         clica(f->btnSalvarObsFisco);
       }},
      {"seguro pelo Enter na última coluna", "seguro",
       [](TFormCTe* f) {
         f->PgConfigurar->setCurrentWidget(f->TabCTeNormal);
         f->PgCTeNormal->setCurrentWidget(f->TabSeguro);
         clica(f->btnIncluirSeguro);
         f->DBGridTabelaSeguro->DataSet()->FieldByName("respSeg")->SetAsString("Remetente");
         f->DBGridTabelaSeguro->setFocus();
         f->DBGridTabelaSeguro->SetSelectedIndex(f->DBGridTabelaSeguro->QuantasColunasVisiveis() - 1);
         teclaEm(f->DBGridTabelaSeguro, Qt::Key_Return);
       }},
      // As the grid posts a row the user leaves: stored as the button stores it.
      {"ordem de coleta deixada pelo usuário", "ordemcoleta",
       [](TFormCTe* f) {
         f->PgConfigurar->setCurrentWidget(f->TabRodoviario);
         clica(f->btnIncluirOrdemColeta);
         TDataSet* ordens = f->DBGridOrdemColeta->DataSet();
         ordens->FieldByName("nocc")->SetAsString("991");
         try {
           ordens->Post();
         } catch (const EAbort&) {
         }
       }},
  };
  for (const Caso& c : casos) {
    for (const bool entreOInicioEALeitura : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (entreOInicioEALeitura ? ", durante a gravação" : ", antes"));
      p.executa("delete from danfecte");
      p.executa(u"delete from "_s + QLatin1String(c.tabela));
      p.executa("insert into danfecte (recno,id_cte,empresa,serie,modalidade) values (5,5,'LOJA','4','Rodoviário')");
      p.roteiro.limpa();
      TFormCTe* f = abre();
      clica(f->Detalhar);
      ASSERT_TRUE(f->PnDetalhe->isVisible());
      const auto exclui = [&] {
        QString recusa;
        EXPECT_TRUE(ctetela::ExcluiConhecimento(e.B.Rede.get(), 5, QString(), &recusa)) << recusa.toStdString();
      };
      if (!entreOInicioEALeitura) exclui();
      // Inside a0's posting 12's delete runs as its statements (a posting of
      // its own may not open on this thread then).
      kvtest::AntesDoComando outra(
          [&](const QString& sql) {
            return entreOInicioEALeitura && sql.startsWith(u"select recno from danfecte where id_cte"_s);
          },
          [&] {
            e.B.executa("delete from danfecte where id_cte=5");
            e.B.executa(u"delete from "_s + QLatin1String(c.tabela) + u" where id_tabela=5 and tipo='CTe'"_s);
          });
      c.inclui(f);
      QCoreApplication::processEvents();
      EXPECT_EQ(outra.disparou(), entreOInicioEALeitura);
      EXPECT_EQ(e.B.valor(u"select count(*) from "_s + QLatin1String(c.tabela)), "0");
      EXPECT_EQ(p.roteiro.ultima().texto,
                "Ana, o conhecimento não existe mais (foi excluído em outra estação): nada foi gravado !!!");
      f->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// The detail's other lists of fixed choices take only their items too, as the
// build reads them: typed in small letters a text becomes the item it stands
// for; a text no item begins keeps the value stored, and the bill is saved so.
TEST_F(TelaCTe, ListasFixasDoDetalheSoGuardamSeusItens) {
  p.executa("insert into danfecte (id_cte,empresa,serie,modalidade,tiposervico,tipoemissao,tipodataentrega,"
            "tipohoraentrega,tipotomador) values (5,'LOJA','4','Rodoviário','Normal','Normal','Sem Data','Sem Hora',"
            "'Destinatário')");
  TFormCTe* f = abre();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());
  ConfereListasFixas(
      f->Danfe11,
      {{f->DbTipoServico, "tiposervico",
        {{"redespacho i", "Redespacho Intermediário"}, {"sub", "SubContratação"}, {"frete", "SubContratação"}}},
       {f->DbTipoEmissao, "tipoemissao", {{"anu", "Anulação"}, {"troca", "Anulação"}}},
       {f->DbTipoDataEntrega, "tipodataentrega", {{"no p", "No Período"}, {"hoje", "No Período"}}},
       {f->DbTipoHoraEntrega, "tipohoraentrega", {{"na h", "Na Hora"}, {"agora", "Na Hora"}}},
       {f->DbTipoTomador, "tipotomador", {{"reme", "Remetente"}, {"cliente", "Remetente"}}}},
      Qt::Key_Return);
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(p.valor("select concat_ws('|',tiposervico,tipoemissao,tipodataentrega,tipohoraentrega,tipotomador) "
                    "from danfecte"),
            QStringLiteral("SubContratação|Anulação|No Período|Na Hora|Remetente"));

  // The cargo's unit and the insurance's party, typed in their grids: the item
  // the text stands for, or the refusal with the value kept.
  p.executa("insert into detalhecarga (id_tabela,tipo,cunid,qcarga) values (5,'CTe','KG',10)");
  p.executa("insert into seguro (id_tabela,tipo,respSeg) values (5,'CTe','Remetente')");
  clica(f->btnSaidaConfig);
  clica(f->Detalhar);
  struct Celula {
    TDBGrid* grade;
    const char* campo;
    const char* digitado;
    const char* fica;
    bool recusa;
  };
  for (const Celula& c : {Celula{f->DbGridInfCarga, "cunid", "litro", "LITROS", false},
                          Celula{f->DbGridInfCarga, "cunid", "quilo", "LITROS", true},
                          Celula{f->DBGridTabelaSeguro, "respSeg", "tomador", "Tomador Serviço", false},
                          Celula{f->DBGridTabelaSeguro, "respSeg", "destinat", "Destinatário", false},
                          Celula{f->DBGridTabelaSeguro, "respSeg", "cliente", "Destinatário", true}}) {
    SCOPED_TRACE(c.digitado);
    for (QWidget* w = c.grade; w && !w->isWindow(); w = w->parentWidget())
      if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget())) pilha->setCurrentWidget(w);
    p.roteiro.limpa();
    c.grade->SetSelectedIndex(0);
    // F2 opens the cell's list with its text, typed over.
    teclaEm(c.grade, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.digitado));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(c.grade->DataSet()->FieldByName(QString::fromLatin1(c.campo))->AsString(), QString::fromUtf8(c.fica));
    EXPECT_EQ(p.roteiro.textos().join(u'\n').contains(QStringLiteral("] está incorreto")), c.recusa);
  }
  clica(f->btnSalvarDetalhe);
  EXPECT_EQ(linhas("detalhecarga", "cunid"), QStringList({"5|CTe|LITROS"}));
  EXPECT_EQ(linhas("seguro", "respSeg"), QStringList({"5|CTe|Destinatário"}));
}

TEST_F(TelaCTe, AbaDeDocumentosCascataERecusas) {
  p.executa("insert into danfecte (id_cte,empresa,serie) values (7,'LOJA','4')");
  TFormCTe* f = abre();
  clica(f->Detalhar);
  EXPECT_EQ(f->AlvoDocs, ctetela::AlvoDocumentos::Nenhum);
  f->PgConfigurar->setCurrentWidget(f->TabCTeNormal);
  f->PgCTeNormal->setCurrentWidget(f->TabInfDocumentos);
  f->PgDocumentos->setCurrentWidget(f->TabNFe);
  EXPECT_EQ(f->DbgNotareferenciada->DataSet()->RecordCount(), 0);

  // No transport unit yet: a cargo unit, or a cargo unit's seal, is refused.
  f->DbgTabelaUnidadeDeCarga->setFocus();
  EXPECT_EQ(f->AlvoDocs, ctetela::AlvoDocumentos::UnidadesCarga);
  clica(f->btnIncluirDocumento);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!");
  EXPECT_EQ(p.roteiro.ultima().tipo, "ERRO");
  f->DbgLacresUnidadeCarga->setFocus();
  clica(f->btnIncluirDocumento);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, é necessário incluir uma unidade de carga antes de continuar!");

  // A reference through its opener, stamped with the bill's key.
  f->DbgNotareferenciada->setFocus();
  const QString chave = u"43261211222333000181550010000001231000001230"_s;
  p.roteiro.janela({pressiona("BtIncluir"), comoJanela<TTabelasAdmin>([&](TTabelasAdmin* t) {
                      t->Grid1->DataSet()->FieldByName("chave")->SetAsString(chave);
                    }),
                    pressiona("BtGravar"), pressiona("BtSaida")});
  clica(f->btnIncluirDocumento);
  EXPECT_EQ(linhas("notareferencia", "chave"), QStringList({u"7|CTe|"_s + chave}));
  f->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(f->DbgNotareferenciada->DataSet()->RecordCount(), 1);

  // Two references, each with its units: the grids follow the focused one.
  p.executa("update notareferencia set id_referencia=80");
  p.executa("insert into notareferencia (id_tabela,tipo,id_referencia,chave) values (7,'CTe',81,'X')");
  p.executa("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
            "(30,80,'CTe','T'),(31,30,'CTe','C')");
  p.executa("insert into lacres (id_undtransporte,tipo,destinolacre,numerolacre) values "
            "(30,'CTe','Transporte','LT'),(31,'CTe','Carga','LC')");
  f->PgCTeNormal->setCurrentWidget(f->TabInfCarga);
  f->PgCTeNormal->setCurrentWidget(f->TabInfDocumentos);
  TDataSet* refs = f->DbgNotareferenciada->DataSet();
  ASSERT_EQ(refs->RecordCount(), 2);
  refs->Locate("id_referencia", "80", {});
  EXPECT_EQ(f->DbgUnidadeTransporte->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DbgLacresUnidadeTransp->DataSet()->FieldByName("numerolacre")->AsString(), "LT");
  EXPECT_EQ(f->DbgTabelaUnidadeDeCarga->DataSet()->RecordCount(), 1);
  EXPECT_EQ(f->DbgLacresUnidadeCarga->DataSet()->FieldByName("numerolacre")->AsString(), "LC");
  refs->Locate("id_referencia", "81", {});
  EXPECT_EQ(f->DbgUnidadeTransporte->DataSet()->RecordCount(), 0);
  EXPECT_EQ(f->DbgTabelaUnidadeDeCarga->DataSet()->RecordCount(), 0);
  EXPECT_EQ(f->DbgLacresUnidadeCarga->DataSet()->RecordCount(), 0);

  // The delete acts on the grid entered last, with its question.
  refs->Locate("id_referencia", "80", {});
  f->DbgLacresUnidadeTransp->setFocus();
  p.roteiro.responde("SIM");
  clica(f->btnExcluirDocumento);
  EXPECT_EQ(p.roteiro.ultima().texto, "Deseja excluir o lacre selecionado?");
  EXPECT_EQ(p.linhas("select numerolacre from lacres"), QStringList({"LC"}));
  EXPECT_EQ(p.valor("select count(*) from notareferencia"), "2");
}

// The insurer's name by F3 on the suppliers; Enter walks the insurance's
// columns and, past the last one, stores the row with the bill's key.
TEST_F(TelaCTe, SeguradoraPorF3EEnterGravaOSeguro) {
  p.executa("delete from fornec");
  p.executa("insert into fornec (fantasia,cgc) values ('SEGURADORA BOA','22333444000181')");
  p.executa("insert into danfecte (id_cte,empresa,serie) values (4,'LOJA','4')");
  TFormCTe* f = abre();
  clica(f->Detalhar);
  f->PgConfigurar->setCurrentWidget(f->TabCTeNormal);
  f->PgCTeNormal->setCurrentWidget(f->TabSeguro);
  clica(f->btnIncluirSeguro);
  TDataSet* seguros = f->DBGridTabelaSeguro->DataSet();
  ASSERT_EQ(seguros->State(), dsInsert);
  seguros->FieldByName("respSeg")->SetAsString("Remetente");
  f->DBGridTabelaSeguro->setFocus();
  f->DBGridTabelaSeguro->SetSelectedIndex(1);
  p.roteiro.janela({comoJanela<TF3AjudaSql>(
                        [](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), u"Relação de Fornecedores"_s); }),
                    digita(u"SEG"_s), tecla(Qt::Key_Return)});
  teclaEm(f->DBGridTabelaSeguro, Qt::Key_F3);
  EXPECT_EQ(seguros->FieldByName("xSeg")->AsString(), "SEGURADORA BOA");
  for (int i = 0; i < 3; ++i) teclaEm(f->DBGridTabelaSeguro, Qt::Key_Return);
  EXPECT_EQ(f->DBGridTabelaSeguro->SelectedIndex(), 4);
  EXPECT_EQ(p.valor("select count(*) from seguro"), "0");
  teclaEm(f->DBGridTabelaSeguro, Qt::Key_Return);
  EXPECT_EQ(f->DBGridTabelaSeguro->SelectedIndex(), 0);
  EXPECT_EQ(linhas("seguro", "xSeg"), QStringList({"4|CTe|SEGURADORA BOA"}));
}

// Entering a trade name drops the customers' list under it; the name chosen
// goes into the bill and the next trade name is entered. Focus coming back
// from a message opens nothing.
TEST_F(TelaCTe, FantasiasPelaListaDosClientes) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,nome) values ('TARCELO','Tarcelo Ltda'),('ZE','José')");
  p.executa("insert into danfecte (id_cte,empresa,serie) values (3,'LOJA','4')");
  TFormCTe* f = abre();
  clica(f->Detalhar);
  f->PgConfigurar->setCurrentWidget(f->TabTomador);
  f->DbFantasiaTomador->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  ASSERT_TRUE(F3ComboSql->isVisible());
  QTest::keyClicks(F3ComboSql->EditF2, u"TAR"_s);
  // Down into the list, Enter on the row found.
  teclaEm(F3ComboSql->EditF2, Qt::Key_Down);
  ASSERT_NE(QApplication::focusWidget(), F3ComboSql->EditF2);
  teclaEm(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(f->Danfe11.FieldByName("fantasiatomador")->AsString(), "TARCELO");
  EXPECT_EQ(QApplication::focusWidget(), f->DbFantasiaRemetente);
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(F3ComboSql, nullptr);
  f->DbFantasiaExpedidor->setFocus(Qt::ActiveWindowFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(F3ComboSql, nullptr);
}

}  // namespace
}  // namespace kvtest
