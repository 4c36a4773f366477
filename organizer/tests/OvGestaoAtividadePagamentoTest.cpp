// The organizer's page "Pagamento" driven as a user does: the activity's value
// posted in two instalments through the payment terms window (only its "A Prazo"
// page, the account of sales fixed), listed and noted in the description; a
// second payment and a zero value refused; the boletos of the receivables.
#include <gtest/gtest.h>

#include <thread>

#include <QPointer>
#include <QThread>
#include <QTabBar>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesImpressao.h"
#include "db/GenericoDb.h"
#include "finance/gui/BoletoBancario.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/Pagar.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

class OvPagamentoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t :
         {"atendcli", "andamat", "concluid", "andamhs", "recpag", "hstconta", "formapag", "vendedor", "conta", "cliente"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.modulo->CriaTmpPagarTmp(nullptr, nullptr);
    p_.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values "
               "('CREDIARIO','S','S',30,0)");
    p_.executa("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('BANCO 1','C','S','S')");
    // The services' result centre and its plan, as the payment window lists them.
    p_.executa("delete from prisec");
    p_.executa("delete from ccustop where descricao='SERVICOS'");
    p_.executa("insert into ccustop (descricao,tipox) values ('SERVICOS','R')");
    p_.executa("insert into prisec (principal,secundario) values ('SERVICOS','SUPORTE')");
    p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) values ('CHEFE','SUPORTE','x',''),"
               "('BIA','','x','')");
    p_.executa("insert into cliente (fantasia,codigo,nome,cgc,endereco,bairro,cidade,uf,cep) values "
               "('PADARIA','1','Padaria Pão Quente Ltda','12345678/0001-95','Rua A','Centro','Rio','RJ','20000-000')");
    p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,privado,problema,objeto,"
               "empresa,total) values (7,'AT-00000007/a0','SUPORTE','BIA','CHEFE','PADARIA','2026-01-10 08:00','F',"
               "'Trocar o cabo','','1',100),(8,'AT-00000008/a0','SUPORTE','BIA','CHEFE','PADARIA',"
               "'2026-01-10 08:00','F','Visita','','1',0)");
    p_.executa("insert into andamat (numero,atendente,inicio,andamento) values "
               "('AT-00000007/a0','BIA','2026-01-10 08:00',''),('AT-00000008/a0','BIA','2026-01-10 08:00','')");
  }
  void TearDown() override {
    if (f_) delete f_.data();
  }
  // The activity chosen on page "Pagamento", in the archived view when Arquivada.
  TOrvantaOrganizerGestaoAtividade* abre(const char* numero, bool Arquivada = false) {
    f_ = AbreOrganizador([numero](TOrvantaOrganizerGestaoAtividade* f) { f->FtNumero->setText(numero); });
    QApplication::processEvents();
    if (Arquivada) kvtest::clica(f_->BtAtivo);
    QApplication::processEvents();
    for (QTreeWidgetItemIterator it(f_->TreeAtividade); *it; ++it)
      if ((*it)->text(0).startsWith(numero)) f_->TreeAtividade->setCurrentItem(*it);
    QTabBar* abas = f_->PgSub->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(f_->PgSub->indexOf(f_->PgRecPag)).center());
    QApplication::processEvents();
    EXPECT_EQ(f_->PgSub->currentWidget(), f_->PgRecPag);
    return f_;
  }
  // On the window's "A Prazo" page: the value in Parcelas instalments of CREDIARIO
  // every 30 days from 14/12/2026, under SERVICOS / SUPORTE.
  static Acao aPrazo(const char* Parcelas) {
    return comoJanela<TPagamentoVenda>([Parcelas](TPagamentoVenda* j) {
      j->CbPrincipal->setCurrentText("SERVICOS");
      j->CbSecundario->setCurrentText("SUPORTE");
      j->CbFormaParcela->setCurrentText("CREDIARIO");
      j->EdQtdeParcelas->setText(Parcelas);
      j->EdFrequencia->setText("30");
      j->DataContagem->setText("14/12/2026");
    });
  }
  // BIA's "Pagamento" of AT-00000007/a0, which has its two receivables: refused,
  // and nothing more is posted.
  void segundoPagamentoDeBiaRecusado() {
    p_.roteiro.responde("OK");
    kvtest::clica(f_->BtPagamento);
    EXPECT_EQ(p_.roteiro.textos().value(0),
              "BIA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal "
              "é necessário excluir todos os pagamentos referentes a [AT-00000007/a0] no Módulo Financeiro.");
    EXPECT_EQ(p_.valor("select count(*) from recpag"), "2");
  }
  kvtest::Partida p_;
  QPointer<TOrvantaOrganizerGestaoAtividade> f_;
  kvtest::GuardaGlobal conta_{VendaContaCliente, QStringLiteral("BANCO 1")};
};

// A user without sector pays 100 in two instalments: the rows go under the
// activity's company and are listed; the description gets the first one's line;
// a second "Pagamento" is refused and opens nothing.
TEST_F(OvPagamentoTest, PagamentoEmDuasParcelasEDepoisRecusado) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  abre("AT-00000007/a0");
  EXPECT_EQ(f_->DbgRecPag->rowCount(), 0);
  p_.roteiro.janela({comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                       EXPECT_EQ(QApplication::activeModalWidget(), j);
                       EXPECT_EQ(j->TSForma->currentWidget(), j->PgPreDatado);
                       EXPECT_FALSE(j->TSForma->isTabVisible(j->TSForma->indexOf(j->PgaVista)));
                       EXPECT_FALSE(j->CbConta->isEnabled());
                       EXPECT_EQ(j->CbConta->currentText(), "BANCO 1");
                       EXPECT_FALSE(j->Entrada->isEnabled());
                       j->DataEmissao->setFocus();
                     }),
                     tecla(Qt::Key_F3), aPrazo("2"), tecla(Qt::Key_F7),
                     comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                       EXPECT_EQ(j->PagarTmp.RecordCount(), 2);
                       EXPECT_EQ(j->Total->text(), "100,00");
                     }),
                     tecla(Qt::Key_F8)});
  kvtest::clica(f_->BtPagamento);
  EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,cliente,cast(valorprevisto as decimal(16,2))) from recpag "
                      "where documento like 'AT-00000007/a0%' order by datavencimento"),
            QStringList({"1|PADARIA|50.00", "1|PADARIA|50.00"}));
  ASSERT_EQ(f_->DbgRecPag->rowCount(), 2);
  EXPECT_TRUE(f_->DbgRecPag->item(0, 0)->text().startsWith("AT-00000007/a0"));
  EXPECT_EQ(f_->DbgRecPag->item(0, 2)->text(), "50,00");
  const QString primeiro = f_->Recebiveis.first().Documento;
  EXPECT_EQ(p_.valor("select problema from atendcli where recno=7"),
            "Trocar o cabo\r\nPagamento " + primeiro + " R$ 50,00  Usuário:BIA");

  segundoPagamentoDeBiaRecusado();

  // The boletos of the listed receivables open the slip window without the batch choice.
  p_.roteiro.janela(comoJanela<TBoletoBancario>([](TBoletoBancario* b) {
    EXPECT_FALSE(b->CkLote->isVisible());
    b->Close();
  }));
  kvtest::clica(f_->BtBoleto);
  EXPECT_FALSE(f_->isMinimized());
}

// Slips refused (the receivable's account is gone) leave the window as it was,
// with the refusal shown, never minimised behind the others.
TEST_F(OvPagamentoTest, BoletoRecusadoNaoDeixaAJanelaMinimizada) {
  p_.executa("insert into recpag (documento,tipo,empresa,cliente,clienteconta,valorprevisto,datavencimento,"
             "datadocumento) values ('AT-00000007/a0-F01','2','1','PADARIA','SUMIU',50,'2026-12-14','2026-12-14')");
  abre("AT-00000007/a0");
  ASSERT_FALSE(f_->Recebiveis.isEmpty());
  QStringList erros;
  auto guarda = kvtest::GuardaGlobal::servico(kv::manipuladorErroAtual, kv::defineManipuladorErro,
                                              kv::ManipuladorErro([&](const QString& m) { erros << m; }));
  kvtest::clica(f_->BtBoleto);
  EXPECT_EQ(erros, QStringList{"A conta bancária SUMIU não existe"});
  EXPECT_FALSE(f_->isMinimized());
}

// A user whose sector is another company posts the receivables under it: they
// are still the activity's own (its number and customer), so they are listed,
// noted in the description, and a second "Pagamento" by any user is refused
// instead of billing the customer twice.
TEST_F(OvPagamentoTest, PagoSobOSetorDoUsuarioListadoERecusadoDeNovo) {
  p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) values ('CAIO','2','x','')");
  {
    kvtest::GuardaLogin login{QStringLiteral("CAIO")};
    abre("AT-00000007/a0");
    p_.roteiro.janela({comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }),
                       tecla(Qt::Key_F3), aPrazo("2"), tecla(Qt::Key_F7), tecla(Qt::Key_F8)});
    kvtest::clica(f_->BtPagamento);
    EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,cliente,cast(valorprevisto as decimal(16,2))) from recpag"),
              QStringList({"2|PADARIA|50.00", "2|PADARIA|50.00"}));
    ASSERT_EQ(f_->DbgRecPag->rowCount(), 2);
    EXPECT_EQ(p_.valor("select problema from atendcli where recno=7"),
              "Trocar o cabo\r\nPagamento " + f_->Recebiveis.first().Documento + " R$ 50,00  Usuário:CAIO");
    delete f_.data();
  }
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  abre("AT-00000007/a0");
  ASSERT_EQ(f_->DbgRecPag->rowCount(), 2);
  segundoPagamentoDeBiaRecusado();
}

// 12 pays the activity while a0's payment window is open: a0's posting is
// refused with the same text as a second "Pagamento", and only 12's entry stays.
TEST_F(OvPagamentoTest, PagoNoutraEstacaoComAJanelaAbertaRecusado) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  kvtest::DuasEstacoes e(p_.amb);
  abre("AT-00000007/a0");
  QStringList avisos;
  p_.roteiro.janela({comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }),
                     tecla(Qt::Key_F3),
                     comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                       j->CbPrincipal->setCurrentText("SERVICOS");
                       j->CbSecundario->setCurrentText("SUPORTE");
                       j->CbFormaParcela->setCurrentText("CREDIARIO");
                       j->EdQtdeParcelas->setText("1");
                       j->EdFrequencia->setText("30");
                       j->DataContagem->setText("14/12/2026");
                       e.B.executa("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,datavencimento,"
                                   "tipolancamento,conciliado) values ('2','1','PADARIA','AT-00000007/a0-1',100,"
                                   "'2027-01-14','NORMAL','NÃO')");
                     }),
                     tecla(Qt::Key_F7), tecla(Qt::Key_F8),
                     comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                       avisos = p_.roteiro.textos();
                       j->close();
                     })});
  kvtest::clica(f_->BtPagamento);
  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_TRUE(avisos.last().contains(
      "BIA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal "
      "é necessário excluir todos os pagamentos referentes a [AT-00000007/a0] no Módulo Financeiro."))
      << avisos.join("|").toStdString();
  EXPECT_EQ(p_.linhas("select documento from recpag"), QStringList{"AT-00000007/a0-1"});
  // a0 made no payment: the activity's text gets no payment line.
  EXPECT_EQ(p_.valor("select problema from atendcli where recno=7"), "Trocar o cabo");
}

// An archived activity of 100 without receivables: the window shows its 100
// and posts it, and the archived row gets the payment's line. Paid meanwhile
// at 12, whose posting still holds the activity and the customer when a0
// posts, a0 waits for it and is refused as a second "Pagamento" is, with only
// 12's entry stored.
TEST_F(OvPagamentoTest, AtividadeArquivadaPagaPeloSeuValorEUmaVezSo) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,privado,problema,objeto,empresa,"
             "total) values ('AT-00000009/a0','SUPORTE','BIA','CHEFE','PADARIA','2026-01-10 08:00','F','Cabo trocado',"
             "'','1',100)");
  p_.executa("insert into andamhs (numero,atendente,inicio,andamento) values "
             "('AT-00000009/a0','BIA','2026-01-10 08:00','')");
  const char* const repetido =
      "BIA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal é "
      "necessário excluir todos os pagamentos referentes a [AT-00000009/a0] no Módulo Financeiro.";
  for (const bool outra : {false, true}) {
    SCOPED_TRACE(outra ? "paga em 12 durante o lançamento" : "só em a0");
    p_.executa("delete from recpag");
    p_.executa("update concluid set problema='Cabo trocado'");
    abre("AT-00000009/a0", true);
    ASSERT_EQ(f_->Visao, VisaoOrganizador::Arquivada);
    QStringList avisos;
    bool esperou = false;
    std::vector<Acao> passos = {
        comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }), tecla(Qt::Key_F3),
        aPrazo("1"), tecla(Qt::Key_F7),
        comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { EXPECT_EQ(j->Total->text(), "100,00"); })};
    if (!outra) {
      passos.push_back(tecla(Qt::Key_F8));
    } else {
      passos.push_back(comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
        esperou = e.B.seguraAteOutraEsperar(
            {"select recno from concluid where numero='AT-00000009/a0' for update",
             "select recno from cliente where fantasia='PADARIA' for update",
             "insert into recpag (tipo,empresa,cliente,documento,valorprevisto,datavencimento,tipolancamento,"
             "conciliado) values ('2','1','PADARIA','AT-00000009/a0-1',100,'2027-01-14','NORMAL','NÃO')"},
            "for update", [&] { tecla(Qt::Key_F8)(j); });
        avisos = p_.roteiro.textos();
        j->close();
      }));
    }
    p_.roteiro.janela(passos);
    kvtest::clica(f_->BtPagamento);
    if (!outra) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join("|").toStdString();
      EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,cliente,cast(valorprevisto as decimal(16,2))) from recpag"),
                QStringList{"1|PADARIA|100.00"});
      EXPECT_EQ(p_.valor("select problema from concluid"),
                "Cabo trocado\r\nPagamento " + p_.valor("select documento from recpag") + " R$ 100,00  Usuário:BIA");
    } else {
      EXPECT_TRUE(esperou);
      ASSERT_FALSE(avisos.isEmpty());
      EXPECT_TRUE(avisos.last().contains(QString::fromUtf8(repetido))) << avisos.join("|").toStdString();
      EXPECT_EQ(p_.linhas("select documento from recpag"), QStringList{"AT-00000009/a0-1"});
      EXPECT_EQ(p_.valor("select problema from concluid"), "Cabo trocado");
    }
    delete f_.data();
    p_.roteiro.limpa();
  }
}

// The boletos of an activity whose receivable is archived print: the archived row
// is no receivable of the accounts (its record number is the archive's, and no
// receivable bears it), so the print is not refused as if it had been deleted there.
TEST_F(OvPagamentoTest, BoletoDoRecebivelArquivadoImprime) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  p_.executa("delete from banco where codigo='748'");
  p_.executa("insert into banco (codigo,descricao) values ('748','SICREDI')");
  p_.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
             "layoutcnab,carteira,modalidadecobrancacedente,empresa,nomecedente,ativa) values ('SICREDI1','SICREDI',"
             "'0710-03','12345-6','12345','11222333000181','41','CNAB400','1','1','1','Cooperativa Ltda','S')");
  p_.executa("insert into hstconta (recno,tipo,cliente,empresa,documento,datadocumento,datavencimento,valorprevisto,"
             "valorreal,datapagamento,numerodocumento,clienteconta,formapagamento) values (9001,'4','PADARIA','1',"
             "'AT-00000007/a0-1','2026-01-10','2026-02-10',100,100,'2026-02-10','555','SICREDI1','BOLETO')");
  ASSERT_EQ(p_.valor("select count(*) from recpag where recno=9001"), "0");
  std::shared_ptr<const kv::rel::Paginas> vistas;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) { vistas = P; });
  abre("AT-00000007/a0");
  ASSERT_EQ(f_->DbgRecPag->rowCount(), 1);
  QStringList avisos;
  p_.roteiro.janela({foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                     comoJanela<TBoletoBancario>([&](TBoletoBancario*) { avisos = p_.roteiro.textos(); }),
                     pressiona("SaidaBoleto")});
  kvtest::clica(f_->BtBoleto);
  DefineVisualizacaoRelatorio({});
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join("|").toStdString();
  ASSERT_TRUE(vistas);
  EXPECT_EQ(vistas->Quantidade(), 1);
  // The slip bears the archived entry's own number and writes nothing to the accounts.
  EXPECT_EQ(p_.valor("select count(*) from recpag"), "0");
  EXPECT_EQ(p_.valor("select nossonumero from conta where clienteconta='SICREDI1'"), "41");
}

// 12 concludes the activity (moves its row to the archive) while a0's payment
// is being posted: 12 waits for a0's posting, and the archived row carries the
// payment's line, written in that very posting; a line written after the
// posting would find the row gone and be lost without a word.
TEST_F(OvPagamentoTest, ConcluidaNoutraEstacaoDuranteOLancamentoLevaALinhaDoPagamento) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  kvtest::DuasEstacoes e(p_.amb);
  abre("AT-00000007/a0");
  std::thread conclusao;
  kvtest::AntesDoComando antes([](const QString& Sql) { return Sql.startsWith("insert into recpag"); }, [&] {
    conclusao = std::thread([&] {
      e.B.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,privado,problema,objeto,"
                  "empresa,total) select numero,setor,responsavel,atendente,cliente,inicio,privado,problema,objeto,"
                  "empresa,total from atendcli where numero='AT-00000007/a0'");
      e.B.executa("delete from atendcli where numero='AT-00000007/a0'");
    });
    // 12's statement waits for the activity a0's posting holds.
    bool esperando = false;
    for (int i = 0; i < 10000 && !esperando; ++i) {
      esperando = e.A.valor("select count(*) from information_schema.processlist where id<>connection_id() and "
                            "db=database() and info like '%insert into concluid%'") != "0";
      if (!esperando) QThread::msleep(2);
    }
    EXPECT_TRUE(esperando);
  });
  p_.roteiro.janela({comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }),
                     tecla(Qt::Key_F3), aPrazo("1"), tecla(Qt::Key_F7), tecla(Qt::Key_F8)});
  kvtest::clica(f_->BtPagamento);
  if (conclusao.joinable()) conclusao.join();
  EXPECT_TRUE(antes.disparou());
  const QString documento = p_.valor("select documento from recpag");
  EXPECT_TRUE(documento.startsWith("AT-00000007/a0")) << documento.toStdString();
  EXPECT_EQ(p_.valor("select count(*) from atendcli where numero='AT-00000007/a0'"), "0");
  EXPECT_EQ(p_.valor("select problema from concluid where numero='AT-00000007/a0'"),
            "Trocar o cabo\r\nPagamento " + documento + " R$ 100,00  Usuário:BIA");
}

TEST_F(OvPagamentoTest, ValorZeradoRecusado) {
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  abre("AT-00000008/a0");
  p_.roteiro.responde("OK");
  kvtest::clica(f_->BtPagamento);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA não é possível gerar pagamento com Valor zerado !!!"});
  EXPECT_EQ(p_.valor("select count(*) from recpag"), "0");
}

}  // namespace
