// The visit agenda driven as a clerk would, on a whole schema: the week of the
// caller's seller, a new visit booked from an empty cell with its ticket, a
// prospect's visit opened for change, the right to confirm, and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/MkAgenda.h"
#include "customers/gui/MktCliPot.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

using kvtest::clica;
using kvtest::teclaEm;

namespace {

TAgendaVisita* agendaNaTela() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TAgendaVisita*>(f); c && c->isVisible()) return c;
  return nullptr;
}

void duploClique(QTableWidget* g, int linha, int coluna) {
  const QRect r = g->visualRect(g->model()->index(linha, coluna));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

class MkAgendaTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"agenda", "atendcli", "andamat", "vendedor", "cliente", "clipot", "icatividade"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into vendedor (nome,apelido,empresa,setor) values ('JOAO SILVA','JOAO','LOJA','VENDAS'),"
               "('ANA LIMA','ANA','LOJA','VENDAS')");
    p_.executa("insert into cliente (id_cliente,fantasia,fonecomercial) values (1,'BAR DO ZE','7133330000')");
    p_.executa("insert into clipot (id_cliente,fantasia,nome,empresa) values (1,'PADARIA SOL','SOL LTDA','LOJA'),"
               "(2,'MERCADO LUA','LUA LTDA','LOJA')");
    p_.executa("insert into icatividade (nomeatividade,responsavel,ativo) values ('Agendamento de Visita','ANA','S')");
    p_.executa("insert into agenda (recno,vendedor,fantasia,datainicio,observacao,vendagerada) values "
               "(50,'JOAO SILVA','PADARIA SOL','2026-03-11 10:00:00','LEVAR AMOSTRAS','')");
    kvtest::FixaRelogio("10/03/2026 08:30:00");
    Variaveis->ListaDireitos = {"agendavisitaincluir", "agendavisitaexcluir"};
  }
  void TearDown() override {
    while (auto* a = agendaNaTela()) a->Close();
    for (TForm* f : Screen->ListaForms())
      if (auto* c = qobject_cast<TClientePotencial*>(f); c && c->isVisible()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Variaveis->ListaDireitos.clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("JOAO SILVA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(MkAgendaTelaTest, MarcaConfirmaEFecha) {
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isModal());
  EXPECT_EQ(a->CbVendedor->currentText(), "JOAO SILVA");
  QTableWidget* g = a->DbgAgenda;
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "Qua 11/03/2026");
  EXPECT_EQ(g->item(0, 1)->text(), "10:00");
  EXPECT_EQ(g->item(0, 4)->text(), "PADARIA SOL");

  // The seller's column opens nothing.
  duploClique(g, 0, 0);
  EXPECT_FALSE(a->PnDados->isVisible());

  // An empty cell: a new visit of that seller on Thursday at the server's time.
  duploClique(g, 0, 5);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PnTitulo->text(), "  Inclusão de agenda");
  EXPECT_EQ(a->EdVendedor->text(), "JOAO SILVA");
  EXPECT_EQ(a->DbHoraInicio->text(), "12/03/2026 08:30");
  EXPECT_FALSE(a->BtExcluir->isEnabled());
  EXPECT_TRUE(a->EdCliente->hasFocus());
  QTest::keyClicks(a->EdCliente, "BAR DO ZE");
  // Without an observation the save is refused on its page.
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("OK");
  clica(a->SigaDados);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, não é possível gerar Agendamento sem descrever a Observação !!!");
  EXPECT_EQ(a->PgDados->currentWidget(), a->PgObservacao);
  QTest::keyClicks(a->EdObservacao, "APRESENTAR CATALOGO");
  // A value not written the Brazilian way is refused on its page and nothing is stored.
  a->PgDados->setCurrentWidget(a->PgObservacao);
  a->DbValor->setText("12.5O");
  p_.roteiro.responde("OK");
  clica(a->SigaDados);
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith("ANA, o campo [Valor] "));
  EXPECT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PgDados->currentWidget(), a->PgComplemento);
  EXPECT_EQ(p_.valor("select count(*) from agenda where recno<>50"), "0");
  a->DbValor->setText("1.250,50");
  p_.roteiro.responde("SIM");
  clica(a->SigaDados);
  EXPECT_FALSE(a->PnDados->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',fantasia,datainicio,left(vendagerada,3),quemmarcou,valor) from agenda "
                     "where recno<>50"),
            "BAR DO ZE|2026-03-12 08:30:00|AT-|ANA|1250.5000");
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 5)->text(), "BAR DO ZE");  // rows by seller and first start

  // A prospect's visit opens for change with the prospect's name; confirming
  // needs the right to change.
  duploClique(g, 0, 4);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PnTitulo->text(), "  Alteração de Visita");
  EXPECT_EQ(a->EdClientePotencial->text(), "PADARIA SOL");
  EXPECT_TRUE(a->EdCliente->text().isEmpty());
  EXPECT_TRUE(a->BtExcluir->isEnabled());
  p_.roteiro.responde("OK");
  clica(a->BtConfirmado);
  EXPECT_EQ(p_.roteiro.textos().last(), "ANA você não tem direito a alterar Agendanento !!!");
  Variaveis->ListaDireitos << "agendavisitaalterar";
  clica(a->BtConfirmado);
  EXPECT_FALSE(a->PnDados->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',quemconfirmou,datahoraconfirmado) from agenda where recno=50"),
            "ANA|2026-03-10 08:30:00");

  // Esc closes the screen.
  teclaEm(g, Qt::Key_Escape, QStringLiteral("\x1b"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(agendaNaTela(), nullptr);
}

TEST_F(MkAgendaTelaTest, ClientePotencialStandByConverteEMarcaVisita) {
  Variaveis->ListaDireitos << "clientepotencialincluir" << "clientepotencialalterar" << "clientepotencialexcluir" << "cliveroutrovendedor";
  Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  AbreClientePotencial();
  TClientePotencial* c = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* x = qobject_cast<TClientePotencial*>(f); x && x->isVisible()) c = x;
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->BtAgendaVisita->isEnabled());  // without "agendavisitaver"
  ASSERT_TRUE(c->CliPot.Locate("fantasia", "MERCADO LUA"));
  p_.roteiro.responde("SIM");
  clica(c->BtStandBy);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, Deseja Converter o Cliente Potencial em Cliente Stand-By ?");
  EXPECT_EQ(p_.valor("select count(*) from clistdby where fantasia='MERCADO LUA'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from clipot where fantasia='MERCADO LUA'"), "0");

  ASSERT_TRUE(c->CliPot.Locate("fantasia", "PADARIA SOL"));
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("SIM");
  clica(c->BtConverter);
  EXPECT_EQ(p_.roteiro.textos().mid(1), (QStringList{"ANA, deseja converter o cliente potencial em cliente definitivo ?",
                                                     "ANA, deseja marcar visita ?"}));
  EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='PADARIA SOL'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from clipot"), "0");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->CbVendedor->currentText(), "JOAO SILVA");
}

TEST_F(MkAgendaTelaTest, ClientePotencialImportaEProspecta) {
  Variaveis->ListaDireitos << "cliveroutrovendedor";
  Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  p_.executa("delete from atividad");
  p_.executa("insert into atividad (atividade) values ('MERCADO')");
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,responsavel) values "
             "('LIGAR','Automática Calimo',2,'ANA')");
  QTemporaryDir pasta;
  const QString nome = pasta.filePath("prospects.txt");
  {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CASA NOVA;7133331234\r\n\r\nLOJA VELHA;7133335678\r\n");
  }
  AbreClientePotencial();
  TClientePotencial* c = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* x = qobject_cast<TClientePotencial*>(f); x && x->isVisible()) c = x;
  ASSERT_NE(c, nullptr);

  clica(c->BtImportar);
  ASSERT_TRUE(c->PnImportar->isVisible());
  p_.roteiro.responde("OK");
  clica(c->SigaTxt);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!");
  p_.roteiro.respondeDialogo(nome);
  clica(c->LbCodigoIpi);
  EXPECT_EQ(c->EdArquivo->text(), nome);
  c->CbAtividade->setFocus();
  QTest::keyClicks(c->CbAtividade, "MERC");
  c->CbVendedor->setFocus();
  QTest::keyClicks(c->CbVendedor, "JOAO");
  clica(c->SigaTxt);
  EXPECT_EQ(c->EdProgressoImportar->text(), "2 - concluído");
  EXPECT_EQ(p_.linhas("select concat_ws('|',fantasia,fonecomercial,atividade,vendedor) from clipot where "
                      "atividade='MERCADO' order by fantasia"),
            (QStringList{"CASA NOVA|7133331234|MERCADO|JOAO SILVA", "LOJA VELHA|7133335678|MERCADO|JOAO SILVA"}));
  clica(c->SaidaTxt);
  EXPECT_FALSE(c->PnImportar->isVisible());

  // A ticket of the activity for every prospect, due in two days at 17:00.
  clica(c->BtOrvanta);
  ASSERT_TRUE(c->PnProspectar->isVisible());
  QTest::keyClicks(c->CbAtividadeProspectar, "LIG");
  p_.roteiro.responde("SIM");
  clica(c->SigaProspectar);
  EXPECT_FALSE(c->PnProspectar->isVisible());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where resumoproblema='LIGAR' and "
                     "prazoconclusao='2026-03-12 17:00:00'"),
            "4");
}

}  // namespace
