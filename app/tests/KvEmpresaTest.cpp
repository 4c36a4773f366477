// The company chooser and the switch of a stored sale to another company of
// the group, against a whole schema.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/KvEmpresa.h"
#include "app/KvEmpresaRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "db/KvConnect.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

class EmpresaTrocaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    InstalaEscolheEmpresa();
    Variaveis->EmpresaVisivel = {QStringLiteral("MATRIZ"), QStringLiteral("FILIAL")};
    // The two companies the user sees, as the group's register holds them.
    for (const char* e : {"MATRIZ", "FILIAL"})
      if (p_.valor(QStringLiteral("select count(*) from empresa where descricao='%1'").arg(QString::fromLatin1(e))) == "0")
        p_.executa(QStringLiteral("insert into empresa (descricao) values ('%1')").arg(QString::fromLatin1(e)));
    for (const char* t : {"estoque", "venda", "vendadet"}) p_.executa(QStringLiteral("delete from ") + t);
    for (const char* e : {"MATRIZ", "FILIAL"})
      for (const char* c : {"A1", "B2", "C3"})
        p_.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,saldo,tipoproduto) values "
                                  "('%1','%2','Produto %2',10,'Produto')")
                       .arg(QString::fromLatin1(e), QString::fromLatin1(c)));
    p_.executa("insert into venda (empresa,numero,tipo) values ('MATRIZ','VN-1','1')");
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  void item(const char* codigo, double qtde, const char* tipo, const char* baixa = nullptr, double relacionada = 0) {
    p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada) "
                              "values ('MATRIZ','VN-1','%1',%2,'%3',%4,%5)")
                   .arg(QString::fromLatin1(codigo))
                   .arg(qtde)
                   .arg(QString::fromLatin1(tipo),
                        baixa ? QStringLiteral("'%1'").arg(QString::fromLatin1(baixa)) : QStringLiteral("null"))
                   .arg(relacionada));
  }
  QString saldos() {
    return p_.valor(
        "select group_concat(concat(empresa,':',codigo,'=',cast(saldo as decimal(12,1))) order by empresa,codigo) "
        "from estoque");
  }
  QString empresas() {
    return p_.valor(
        "select concat((select empresa from venda where numero='VN-1'),'|',"
        "coalesce((select group_concat(empresa) from vendadet where numero='VN-1'),''))");
  }

  // VN-1 switched from MATRIZ to FILIAL in the dialog, as a person does, while
  // 12 does Em12: with the dialog open, or just before the switch's posting
  // (after "Siga"). The company the dialog returned.
  QString trocaParaFilialCom12(bool ComDialogoAberto, const std::function<void()>& Em12) {
    std::optional<kvtest::AntesDoComando> antesDoLancamento;
    if (!ComDialogoAberto) antesDoLancamento.emplace([](const QString&) { return true; }, Em12);
    p_.roteiro.limpa();
    p_.roteiro.janela({comoJanela<TFrmEscolherEmpresa>([&](TFrmEscolherEmpresa* f) {
                         if (ComDialogoAberto) Em12();
                         f->CbNovaEmpresa->setCurrentText(QStringLiteral("FILIAL"));
                       }),
                       pressiona(QStringLiteral("BtSiga"))});
    QString escolhida = QStringLiteral("x");
    EscolheEmpresa(QStringLiteral("MATRIZ"), QStringLiteral("MATRIZ"), QStringLiteral("VN-1"), QStringLiteral("venda"),
                   QStringLiteral("vendadet"), escolhida);
    if (antesDoLancamento) EXPECT_TRUE(antesDoLancamento->disparou());
    return escolhida;
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal v_{Variaveis->EmpresaVisivel};
  kvtest::GuardaGlobal negativo_{EstoqueNegativo, false};  // a balance may not go negative
};

TEST_F(EmpresaTrocaTest, EstoqueVaiEVoltaPeloTipoDoItem) {
  item("A1", 2, "1");           // a sale item: leaves the new company, returns to the old one
  item("B2", 1.5, "2");         // an entry item: the opposite; a quantity with decimals moves whole
  item("C3", 5, "1", "OUTRA");  // its stock came from another company: no stock moves
  item("A1", 0.5, "1", nullptr, 12);  // half a box of 12: 6 units move
  p_.roteiro.janela({comoJanela<TFrmEscolherEmpresa>([](TFrmEscolherEmpresa* f) {
                       EXPECT_EQ(f->CbNovaEmpresa->currentText(), u"MATRIZ");
                       f->CbNovaEmpresa->setCurrentText(QStringLiteral("FILIAL"));
                     }),
                     pressiona(QStringLiteral("BtSiga"))});
  QString escolhida;
  EscolheEmpresa(QStringLiteral("MATRIZ"), QStringLiteral("MATRIZ"), QStringLiteral("VN-1"), QStringLiteral("venda"),
                 QStringLiteral("vendadet"), escolhida);
  EXPECT_EQ(escolhida, u"FILIAL");
  EXPECT_EQ(saldos(), "FILIAL:A1=2.0,FILIAL:B2=11.5,FILIAL:C3=10.0,MATRIZ:A1=18.0,MATRIZ:B2=8.5,MATRIZ:C3=10.0");
  EXPECT_EQ(empresas(), "FILIAL|FILIAL,FILIAL,FILIAL,FILIAL");
}

// A reservation passed to FILIAL reserves FILIAL's stock: its reserved
// quantities follow the stock they hold (2 boxes of 12 and 1 unit).
TEST_F(EmpresaTrocaTest, ReservaLevaOReservadoParaANovaEmpresa) {
  EstoqueNegativo = true;  // FILIAL reserves more than it holds
  p_.executa("update venda set tipo='H' where numero='VN-1'");
  item("A1", 2, "H", nullptr, 12);
  item("B2", 1, "H");
  p_.executa("update estoque set reservado=if(empresa='MATRIZ',if(codigo='A1',24,if(codigo='B2',1,0)),0)");
  TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                        QStringLiteral("venda"), QStringLiteral("vendadet"));
  EXPECT_EQ(p_.valor("select group_concat(concat(empresa,':',codigo,'=',cast(saldo as decimal(12,1)),'|',"
                     "cast(reservado as decimal(12,1))) order by empresa,codigo) from estoque where codigo<>'C3'"),
            "FILIAL:A1=-14.0|24.0,FILIAL:B2=9.0|1.0,MATRIZ:A1=34.0|0.0,MATRIZ:B2=11.0|0.0");
}

// A transfer's exit passed to FILIAL: the entry that names it with its
// company names FILIAL now, so the pair is still found; a document that names
// another company's exit of that number is left alone.
TEST_F(EmpresaTrocaTest, ParDaTransferenciaSegueAEmpresa) {
  p_.executa("delete from venda");
  p_.executa("insert into venda (empresa,numero,tipo,placa,empresapar) values "
             "('MATRIZ','SI-1','5','EI-1','FILIAL'),('FILIAL','EI-1','4','SI-1','MATRIZ'),"
             "('OUTRA','EI-1','4','SI-1','OUTRA')");
  p_.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('MATRIZ','SI-1','A1',1,'5')");
  EXPECT_EQ(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("SI-1"),
                                  QStringLiteral("venda"), QStringLiteral("vendadet")),
            QString());
  EXPECT_EQ(p_.linhas("select concat(empresa,' ',numero,' ',empresapar) from venda order by empresa,numero"),
            (QStringList{"FILIAL EI-1 FILIAL", "FILIAL SI-1 FILIAL", "OUTRA EI-1 OUTRA"}));
  const DocumentoParInterno par = ParInternoDoMovimento(&KvDb->Rede, QStringLiteral("FILIAL"), QStringLiteral("SI-1"),
                                                        QStringLiteral("EI-1"));
  EXPECT_EQ(par.Empresa, u"FILIAL");
}

// A sale whose delivery is scheduled (at a0 before the switch, or by 12 with
// the dialog open) passed to FILIAL: the delivery, with its assembly row, goes
// with it, so the sale at FILIAL still holds it back from being deleted and the
// driver's list finds its customer; another company's delivery of the same
// number stays. It stayed under MATRIZ, a number no movement held there.
TEST_F(EmpresaTrocaTest, EntregaSegueOMovimentoParaANovaEmpresa) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const bool por12 : {false, true}) {
    SCOPED_TRACE(por12 ? "entrega agendada em 12 com o diálogo aberto" : "entrega agendada antes da troca");
    for (const char* t : {"venda", "vendadet", "etentrega", "etmontagem"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("insert into venda (empresa,numero,tipo,cliente) values ('MATRIZ','VN-1','1','JOAO')");
    item("A1", 1, "1");
    p_.executa("insert into etentrega (empresa,numero,prazoentrega) values ('OUTRA','VN-1','2026-03-11')");
    const QString agenda = QStringLiteral(
        "insert into etentrega (empresa,numero,prazoentrega) values ('MATRIZ','VN-1','2026-03-10')");
    const auto agendaCom = [&](const kvtest::EstacaoTeste& E) {
      E.executa(agenda);
      E.executa("insert into etmontagem (id_entrega,id_vendadet) select e.recno,d.recno from etentrega e, vendadet d "
                "where e.empresa='MATRIZ'");
    };
    if (!por12) agendaCom(estacoes.A);
    const QString escolhida = trocaParaFilialCom12(true, [&] {
      if (por12) agendaCom(estacoes.B);
    });
    EXPECT_EQ(escolhida, u"FILIAL");
    EXPECT_EQ(p_.roteiro.textos(), QStringList{});
    EXPECT_EQ(p_.linhas("select concat(e.empresa,' ',e.numero,' ',coalesce(v.cliente,'-'),' ',"
                        "(select count(*) from etmontagem m where m.id_entrega=e.recno)) from etentrega e left join "
                        "venda v on v.empresa=e.empresa and v.numero=e.numero order by e.empresa"),
              (QStringList{"FILIAL VN-1 JOAO 1", "OUTRA VN-1 - 0"}));
    EXPECT_FALSE(RecusaEntregaDoDocumento(&KvDb->Rede, QStringLiteral("Ana"), QStringLiteral("excluir"),
                                          QStringLiteral("FILIAL"), QStringLiteral("VN-1"), false)
                     .isEmpty());
  }
}

// A sale with its payment posted (by a0, whose right lets it edit a paid sale,
// or by 12 while a0's dialog is open; or paid at MATRIZ's till) stays with
// MATRIZ, whose receivables or cash name it: moved, it showed unpaid at FILIAL,
// took new items and was paid a second time, MATRIZ's entries naming a
// document it no longer held. Another company's entries of that number do not
// hold it.
TEST_F(EmpresaTrocaTest, MovimentoComPagamentoFicaNaEmpresa) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  const QString aPrazo = QStringLiteral(
      "insert into recpag (empresa,cliente,documento,tipo,valorprevisto,datavencimento) values "
      "('MATRIZ','JOAO','VN-1-1','2',20,'2026-04-10')");
  const QString noCaixa = QStringLiteral("insert into caixa (empresa,documento,valor) values ('MATRIZ','VN-1',20)");
  const struct {
    const char* nome;
    bool por12;
    const QString* paga;
  } casos[] = {{"paga antes da troca", false, &aPrazo},
               {"paga em 12 com o diálogo aberto", true, &aPrazo},
               {"paga no caixa", false, &noCaixa},
               {"só outra empresa tem o número", false, nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "recpag", "caixa"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("update estoque set saldo=10");
    p_.executa("insert into venda (empresa,numero,tipo,cliente,total) values ('MATRIZ','VN-1','1','JOAO',20)");
    item("A1", 2, "1");
    p_.executa("insert into recpag (empresa,cliente,documento,tipo,valorprevisto) values "
               "('OUTRA','JOAO','VN-1-1','2',7)");
    p_.executa("insert into caixa (empresa,documento,valor) values ('OUTRA','VN-1',5)");
    if (c.paga && !c.por12) p_.executa(*c.paga);
    const QString escolhida = trocaParaFilialCom12(true, [&] {
      if (c.paga && c.por12) estacoes.B.executa(*c.paga);
    });
    if (c.paga) {
      EXPECT_EQ(escolhida, QString());
      EXPECT_EQ(p_.roteiro.textos(),
                QStringList{"Ana, o documento [VN-1] tem pagamentos lançados na empresa [MATRIZ], será necessário "
                            "excluir todos os pagamentos referentes a [VN-1] no Módulo Financeiro: nada foi trocado !!!"});
      EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
      EXPECT_EQ(saldos(), "FILIAL:A1=10.0,FILIAL:B2=10.0,FILIAL:C3=10.0,MATRIZ:A1=10.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0");
    } else {
      EXPECT_EQ(escolhida, u"FILIAL");
      EXPECT_EQ(empresas(), "FILIAL|FILIAL");
    }
  }
}

TEST_F(EmpresaTrocaTest, ItemAusenteOuFalhaNaoMudaNada) {
  item("A1", 2, "1");
  item("B2", 1, "1");
  item("C3", 1, "1");
  p_.executa("delete from estoque where empresa='FILIAL' and codigo='B2'");
  const QString antes = saldos();
  p_.roteiro.janela({comoJanela<TFrmEscolherEmpresa>(
                         [](TFrmEscolherEmpresa* f) { f->CbNovaEmpresa->setCurrentText(QStringLiteral("FILIAL")); }),
                     pressiona(QStringLiteral("BtSiga"))});
  QString escolhida = QStringLiteral("x");
  EscolheEmpresa(QStringLiteral("MATRIZ"), QStringLiteral("MATRIZ"), QStringLiteral("VN-1"), QStringLiteral("venda"),
                 QStringLiteral("vendadet"), escolhida);
  EXPECT_EQ(escolhida, QString());
  EXPECT_EQ(saldos(), antes);
  EXPECT_EQ(empresas(), "MATRIZ|MATRIZ,MATRIZ,MATRIZ");
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos()[0],
            u"Ana não foi encontrado o ítem [B2] na empresa [FILIAL] não vai ser possível trocar para esta empresa "
            u"até que o ítem seja incluído no cadastro de estoque para essa empresa !!!");

  // A failure of the header's update takes the stock and the items back with it.
  p_.executa(
      "insert into estoque (empresa,codigo,descricao,saldo,tipoproduto) values "
      "('FILIAL','B2','Produto B2',10,'Produto')");
  const QString comB2 = saldos();
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update venda ")) ? 1054 : 0; });
  EXPECT_ANY_THROW(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                         QStringLiteral("venda"), QStringLiteral("vendadet")));
  EXPECT_EQ(saldos(), comB2);
  EXPECT_EQ(empresas(), "MATRIZ|MATRIZ,MATRIZ,MATRIZ");
}

// Each company numbers its documents on its own counter: a switch to a company
// that already holds a document of that number (its header, or only items) is
// refused with nothing moved, instead of making the two documents one.
TEST_F(EmpresaTrocaTest, NumeroJaUsadoNaEmpresaEscolhidaRecusaATroca) {
  item("A1", 2, "1");
  for (const char* outro : {"insert into venda (empresa,numero,tipo) values ('FILIAL','VN-1','1')",
                            "insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('FILIAL','VN-1','B2',1,'1')",
                            // the chosen company's document of that number sent to the history
                            "insert into movihst (empresa,numero,tipo) values ('FILIAL','VN-1','1')",
                            "insert into dethst (empresa,numero,codigo,qtde,tipo) values ('FILIAL','VN-1','B2',1,'1')"}) {
    SCOPED_TRACE(outro);
    for (const char* t : {"venda", "vendadet", "movihst", "dethst"})
      p_.executa(QStringLiteral("delete from %1 where empresa='FILIAL'").arg(QLatin1String(t)));
    p_.executa(outro);
    const QString antes = saldos();
    EXPECT_EQ(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                    QStringLiteral("venda"), QStringLiteral("vendadet")),
              u"Ana, a empresa [FILIAL] já tem um documento de número [VN-1]: nada foi trocado !!!");
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(p_.linhas("select concat(empresa,' ',codigo) from vendadet order by recno").first(), u"MATRIZ A1");
    EXPECT_EQ(p_.valor("select count(*) from venda where empresa='MATRIZ' and numero='VN-1'"), u"1");
  }
}

// A sale whose note MATRIZ issued (an NF-e or NFC-e in the register, a CF-e's
// number on the sale), stored before the switch or by 12 while it runs, stays
// with MATRIZ: refused naming it, nothing moved, where it went to FILIAL and
// its note no longer held it back from being deleted there.
TEST_F(EmpresaTrocaTest, NotaEmitidaSeguraOMovimentoNaEmpresa) {
  const struct {
    const char* Caso;
    QStringList Nota;
  } casos[] = {
      {"NF-e",
       {"update venda set nf='000045',modelo='55' where numero='VN-1'",
        "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('MATRIZ','VN-1','NFE','00000045')"}},
      {"NFC-e",
       {"update venda set nf='000046',modelo='65' where numero='VN-1'",
        "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('MATRIZ','VN-1','NFC','00000046')"}},
      {"CF-e", {"update venda set nf='000047',modelo='59' where numero='VN-1'"}},
  };
  kvtest::DuasEstacoes estacoes(p_.amb);
  item("A1", 2, "1");
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Caso) + (durante ? ", durante a troca" : ", antes da troca"));
      p_.executa("delete from danfe");
      p_.executa("update venda set nf=null,modelo=null");
      const QString antes = saldos();
      QString r;
      EXPECT_TRUE(estacoes.B.antesOuSegurando(c.Nota, durante, "for update", [&] {
        r = TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                  QStringLiteral("venda"), QStringLiteral("vendadet"));
      }));
      EXPECT_EQ(r, u"Ana, o documento [VN-1] tem nota fiscal emitida pela empresa [MATRIZ], será necessário fazer o "
                   u"cancelamento da nota: nada foi trocado !!!");
      EXPECT_EQ(saldos(), antes);
      EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
    }
}

// So for the other kinds a document is switched in: a service order whose
// NF-e MATRIZ issued, a sale or an order sent to the history with its NF-e or
// its CF-e's number, the note stored before the switch or by 12 while it runs.
// Each stays with MATRIZ, header and items, refused naming it.
TEST_F(EmpresaTrocaTest, NotaEmitidaSeguraCadaTipoDeDocumento) {
  const struct {
    const char* Cabecalho;
    const char* Detalhe;
    const char* Modelo;  // 55 an NF-e in the register, 59 a CF-e's number alone
  } casos[] = {{"os", "osdet", "55"}, {"movihst", "dethst", "55"}, {"movihst", "dethst", "59"}, {"oshst", "osdethst", "55"}};
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      const QString cab = QString::fromLatin1(c.Cabecalho), det = QString::fromLatin1(c.Detalhe);
      SCOPED_TRACE(std::string(c.Cabecalho) + " " + c.Modelo + (durante ? ", durante a troca" : ", antes da troca"));
      for (const QString& t : {cab, det, QStringLiteral("danfe")}) p_.executa(QStringLiteral("delete from ") + t);
      p_.executa(QStringLiteral("insert into %1 (empresa,numero,tipo) values ('MATRIZ','DC-1','1')").arg(cab));
      p_.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,qtde,tipo) values ('MATRIZ','DC-1','A1',2,'1')")
                     .arg(det));
      QStringList nota{QStringLiteral("update %1 set nf='000045',modelo='%2' where numero='DC-1'")
                           .arg(cab, QLatin1String(c.Modelo))};
      if (QLatin1String(c.Modelo) == QLatin1String("55"))
        nota << QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values "
                               "('MATRIZ','DC-1','NFE','00000045')");
      const QString antes = saldos();
      QString r;
      EXPECT_TRUE(estacoes.B.antesOuSegurando(nota, durante, "for update", [&] {
        r = TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("DC-1"), cab, det);
      }));
      EXPECT_EQ(r, u"Ana, o documento [DC-1] tem nota fiscal emitida pela empresa [MATRIZ], será necessário fazer o "
                   u"cancelamento da nota: nada foi trocado !!!");
      EXPECT_EQ(saldos(), antes);
      EXPECT_EQ(p_.valor(QStringLiteral("select concat((select group_concat(empresa) from %1),'|',"
                                        "(select group_concat(empresa) from %2))")
                             .arg(cab, det)),
                u"MATRIZ|MATRIZ");
    }
}

// Where a balance may not go negative, what leaves either company is checked
// on its row under lock: a sale item leaves the new company, an entry item the
// old one. A shortage refuses the whole switch naming the product; a shop that
// lets balances go negative switches anyway, and so does a sale "switched" to
// its own company, whose stock only comes back where it leaves.
TEST_F(EmpresaTrocaTest, SaldoQueNaoCobreOQueSaiRecusaATroca) {
  struct Caso {
    const char *codigo, *tipo, *falta, *para, *recusa;
    bool negativo;
    const char* saldo;  // the balance of the short company's row after it
  } casos[] = {
      {"A1", "1", "FILIAL", "FILIAL", "[A1 Produto A1]: Disponível [ 1 ] Solicitado [ 2 ]", false, "1.0"},
      {"B2", "2", "MATRIZ", "FILIAL", "[B2 Produto B2]: Disponível [ 1 ] Solicitado [ 2 ]", false, "1.0"},
      {"A1", "1", "FILIAL", "FILIAL", nullptr, true, "-1.0"},
      {"A1", "1", "MATRIZ", "MATRIZ", nullptr, false, "1.0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " para " + c.para + (c.negativo ? " negativo" : ""));
    p_.executa("delete from vendadet");
    p_.executa("update venda set empresa='MATRIZ'");
    p_.executa("update estoque set saldo=10");
    item(c.codigo, 2, c.tipo);
    const QString curto = QStringLiteral(" where empresa='%1' and codigo='%2'")
                              .arg(QString::fromLatin1(c.falta), QString::fromLatin1(c.codigo));
    p_.executa("update estoque set saldo=1" + curto);
    EstoqueNegativo = c.negativo;
    const QString para = QString::fromLatin1(c.para);
    const QString recusa = TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), para, QStringLiteral("VN-1"),
                                                 QStringLiteral("venda"), QStringLiteral("vendadet"));
    EXPECT_EQ(p_.valor("select cast(saldo as decimal(12,1)) from estoque" + curto), c.saldo);
    if (c.recusa) {
      EXPECT_EQ(recusa, QStringLiteral("Ana, não é possível trocar para a empresa [FILIAL]: saldo insuficiente do "
                                       "produto ") +
                            QString::fromUtf8(c.recusa) + QStringLiteral(" !!!"));
      EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
    } else {
      EXPECT_EQ(recusa, QString());
      EXPECT_EQ(empresas(), para + "|" + para);
    }
  }
}

// The last two units of A1 at FILIAL: both workstations see them, till "12"
// sells them while "a0" switches a sale of two A1 from MATRIZ to FILIAL. The
// switch finds them gone on the row under lock and changes nothing.
TEST_F(EmpresaTrocaTest, UltimasUnidadesVendidasEmOutraEstacaoDuranteATroca) {
  item("A1", 2, "1");
  p_.executa("update estoque set saldo=2 where empresa='FILIAL' and codigo='A1'");
  kvtest::DuasEstacoes estacoes(p_.amb);
  const QString filial = "select cast(saldo as decimal(12,1)) from estoque where empresa='FILIAL' and codigo='A1'";
  ASSERT_EQ(estacoes.A.valor(filial), "2");
  ASSERT_EQ(estacoes.B.valor(filial), "2");
  kvtest::AntesDoComando venda12(
      [](const QString& sql) { return sql.contains(QLatin1String("estoque")); },
      [&] { estacoes.B.executa("update estoque set saldo=saldo-2 where empresa='FILIAL' and codigo='A1'"); });
  const QString recusa =
      TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                            QStringLiteral("venda"), QStringLiteral("vendadet"));
  EXPECT_TRUE(venda12.disparou());
  EXPECT_EQ(recusa, QStringLiteral("Ana, não é possível trocar para a empresa [FILIAL]: saldo insuficiente do "
                                   "produto [A1 Produto A1]: Disponível [ 0 ] Solicitado [ 2 ] !!!"));
  EXPECT_EQ(p_.valor(filial), "0.0");
  EXPECT_EQ(p_.valor("select cast(saldo as decimal(12,1)) from estoque where empresa='MATRIZ' and codigo='A1'"),
            "10.0");
  EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
}

// Till "12" changes the sale while "a0" has its dialog open, or while a0's
// switch is about to post: the switch carries the items the sale holds when it
// posts, with their stock, and is refused when a product added meanwhile is not
// in the chosen company or the sale left MATRIZ (a0 is told, and its screen
// keeps the company it shows).
TEST_F(EmpresaTrocaTest, DocumentoMudadoEmOutraEstacaoDuranteATroca) {
  struct Caso {
    const char* nome;
    QStringList em12;  // what 12 stores meanwhile
    const char *recusa, *saldos, *empresas;
  } casos[] = {
      {"item incluido",
       {"insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('MATRIZ','VN-1','B2',3,'1')",
        "update estoque set saldo=saldo-3 where empresa='MATRIZ' and codigo='B2'"},
       nullptr, "FILIAL:A1=8.0,FILIAL:B2=7.0,MATRIZ:A1=12.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0", "FILIAL|FILIAL,FILIAL"},
      {"item excluido",
       {"delete from vendadet where codigo='A1'", "update estoque set saldo=saldo+2 where empresa='MATRIZ' and codigo='A1'"},
       nullptr, "FILIAL:A1=10.0,FILIAL:B2=10.0,MATRIZ:A1=12.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0", "FILIAL|"},
      {"produto fora da empresa",
       {"insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('MATRIZ','VN-1','C3',1,'1')"},
       "Ana não foi encontrado o ítem [C3] na empresa [FILIAL] não vai ser possível trocar para esta empresa até "
       "que o ítem seja incluído no cadastro de estoque para essa empresa !!!",
       "FILIAL:A1=10.0,FILIAL:B2=10.0,MATRIZ:A1=10.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0", "MATRIZ|MATRIZ,MATRIZ"},
      {"documento trocado",
       {"update venda set empresa='OUTRA'", "update vendadet set empresa='OUTRA'"},
       "Ana, o documento [VN-1] não está mais na empresa [MATRIZ]: foi trocado ou excluído em outra estação, nada "
       "foi trocado !!!",
       "FILIAL:A1=10.0,FILIAL:B2=10.0,MATRIZ:A1=10.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0", "OUTRA|OUTRA"},
      {"documento excluido",
       {"delete from vendadet", "delete from venda"},
       "Ana, o documento [VN-1] não está mais na empresa [MATRIZ]: foi trocado ou excluído em outra estação, nada "
       "foi trocado !!!",
       "FILIAL:A1=10.0,FILIAL:B2=10.0,MATRIZ:A1=10.0,MATRIZ:B2=10.0,MATRIZ:C3=10.0", ""},
  };
  p_.executa("delete from estoque where empresa='FILIAL' and codigo='C3'");
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const bool comDialogoAberto : {true, false})
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (comDialogoAberto ? " com o diálogo aberto" : " antes do lançamento"));
      p_.executa("delete from vendadet");
      p_.executa("delete from venda");
      p_.executa("insert into venda (empresa,numero,tipo) values ('MATRIZ','VN-1','1')");
      p_.executa("update estoque set saldo=10");
      item("A1", 2, "1");
      const auto em12 = [&] {
        for (const QString& sql : c.em12) estacoes.B.executa(sql);
      };
      const QString escolhida = trocaParaFilialCom12(comDialogoAberto, em12);
      EXPECT_EQ(escolhida, c.recusa ? QString() : QStringLiteral("FILIAL"));
      EXPECT_EQ(p_.roteiro.textos(), c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList{});
      EXPECT_EQ(saldos(), c.saldos);
      EXPECT_EQ(empresas(), c.empresas);
    }
}

// The chosen company renamed or deleted at 12 while the dialog is open, or
// just before the switch's posting: a document without items (no product to
// look for there) is refused naming the company and stays, where it went to a
// name no company bears.
TEST_F(EmpresaTrocaTest, EmpresaEscolhidaRenomeadaOuExcluidaEmOutraEstacao) {
  const struct {
    const char *nome, *em12;
  } casos[] = {{"renomeada", "update empresa set descricao='FILIAL 2' where descricao='FILIAL'"},
               {"excluida", "delete from empresa where descricao='FILIAL'"}};
  const QString filial = p_.valor("select recno from empresa where descricao='FILIAL'");
  ASSERT_FALSE(filial.isEmpty());
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const bool comDialogoAberto : {true, false})
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (comDialogoAberto ? " com o diálogo aberto" : " antes do lançamento"));
      p_.executa("delete from empresa where descricao in ('FILIAL','FILIAL 2')");
      p_.executa(QStringLiteral("insert into empresa (recno,descricao) values (%1,'FILIAL')").arg(filial));
      p_.executa("delete from venda");
      p_.executa("insert into venda (empresa,numero,tipo) values ('MATRIZ','VN-1','1')");
      const auto em12 = [&] { estacoes.B.executa(QString::fromLatin1(c.em12)); };
      const QString escolhida = trocaParaFilialCom12(comDialogoAberto, em12);
      EXPECT_EQ(escolhida, QString());
      EXPECT_EQ(p_.roteiro.textos(),
                QStringList{"Ana, a empresa [FILIAL] foi alterada ou excluída em outra estação: nada foi trocado !!!"});
      EXPECT_EQ(empresas(), "MATRIZ|");
    }
  p_.executa("delete from empresa where descricao in ('FILIAL','FILIAL 2')");
  p_.executa(QStringLiteral("insert into empresa (recno,descricao) values (%1,'FILIAL')").arg(filial));
}

// A0 sold 4 of A1 at MATRIZ from batch L1, grid cell M or serial S1 (or
// bought them, an entry item): the switch to FILIAL carries each with the
// stock, to FILIAL's lot, cell and serial of the same name, and refuses the
// switch, writing nothing, when FILIAL lacks it, or when MATRIZ's batch or
// cell no longer holds what a purchase brought it. A purchase registers the
// lot FILIAL lacks, as its entry does.
TEST_F(EmpresaTrocaTest, LoteGradeESerieSeguemOEstoque) {
  // A1's cells M and G in both companies, and the line's 4 from MATRIZ's M.
  const QStringList gradeVendida{
      "insert into gradedesc1 (recno,gradedesc1) values (1,'M'),(2,'G')",
      "insert into grade (id_estoque,id_gradedesc1) select e.recno,d.recno from estoque e,gradedesc1 d where "
      "e.codigo='A1'",
      "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
      "'vendadet',i.recno,g.recno,'1',4,'A1','MATRIZ','VN-1' from vendadet i,grade g join estoque e on "
      "e.recno=g.id_estoque where e.empresa='MATRIZ' and g.id_gradedesc1=1"};
  // A1's cells M and G in both companies, and the line's 4 bought into MATRIZ's M.
  const QStringList gradeComprada{
      gradeVendida[0], gradeVendida[1],
      "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
      "'vendadet',i.recno,g.recno,'2',4,'A1','MATRIZ','VN-1' from vendadet i,grade g join estoque e on "
      "e.recno=g.id_estoque where e.empresa='MATRIZ' and g.id_gradedesc1=1"};
  struct Caso {
    const char* nome;
    const char* tipo;
    QStringList preparo;
    const char *recusa, *depois;
  } casos[] = {
      {"lote",
       "1",
       {"update vendadet set lote='L1'",
        "insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',6),('FILIAL','A1','L1',10),"
        "('FILIAL','A1','L2',10)"},
       nullptr, "FILIAL:A1:L1=6.0,FILIAL:A1:L2=10.0,MATRIZ:A1:L1=10.0"},
      {"lote ausente",
       "1",
       {"update vendadet set lote='L1'",
        "insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',6),('FILIAL','A1','L2',10),"
        "('FILIAL','B2','L1',10)"},
       "o lote [L1] do produto [A1] não está cadastrado nessa empresa", nullptr},
      {"lote sem saldo",
       "1",
       {"update vendadet set lote='L1'",
        // FILIAL holds 13 of A1, its L1 only 3 of the 4 sold.
        "insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',6),('FILIAL','A1','L1',3),"
        "('FILIAL','A1','L2',10)"},
       "o lote [L1] do produto [A1] não tem a quantidade nessa empresa", nullptr},
      {"lote de compra ausente",
       "2",
       {"update vendadet set lote='L1'",
        "insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',14)"},
       nullptr, "FILIAL:A1:L1=4.0,MATRIZ:A1:L1=10.0"},
      {"lote de compra ja vendido",
       "2",
       {"update vendadet set lote='L1'",
        // MATRIZ holds 14 of A1, its L1 only 2 of the 4 bought: 2 sold since.
        "insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',2),('MATRIZ','A1','L2',12),"
        "('FILIAL','A1','L1',0)"},
       "o lote [L1] do produto [A1] não tem mais a quantidade na empresa [MATRIZ]", nullptr},
      {"grade de compra",
       "2",
       gradeComprada,
       nullptr, "FILIAL>FILIAL:A1:M=4.0"},
      {"grade de compra ja vendida",
       "2",
       gradeComprada + QStringList{
        // MATRIZ sold 3 of the 4 its M received from this purchase.
        "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
        "'vendadet',0,g.recno,'1',3,'A1','MATRIZ','VN-9' from grade g join estoque e on e.recno=g.id_estoque "
        "where e.empresa='MATRIZ' and g.id_gradedesc1=1"},
       "a combinação [M] da grade do produto [A1] não tem mais a quantidade na empresa [MATRIZ]", nullptr},
      {"grade",
       "1",
       gradeVendida + QStringList{
        // FILIAL's M holds 5, from a purchase.
        "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
        "'compradet',0,g.recno,'2',5,'A1','FILIAL','CP-1' from grade g join estoque e on e.recno=g.id_estoque "
        "where e.empresa='FILIAL' and g.id_gradedesc1=1"},
       nullptr, "FILIAL>FILIAL:A1:M=4.0,FILIAL>FILIAL:A1:M=5.0"},
      {"grade sem saldo",
       "1",
       gradeVendida + QStringList{
        // FILIAL's M holds 3, its G 10: the product has 13, the cell not the 4.
        "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
        "'compradet',0,g.recno,'2',if(g.id_gradedesc1=1,3,10),'A1','FILIAL','CP-1' from grade g join estoque e on "
        "e.recno=g.id_estoque where e.empresa='FILIAL'"},
       "a combinação [M] da grade do produto [A1] não tem a quantidade nessa empresa", nullptr},
      {"grade ausente",
       "1",
       {"insert into gradedesc1 (recno,gradedesc1) values (1,'M'),(2,'G')",
        "insert into grade (id_estoque,id_gradedesc1) select e.recno,d.recno from estoque e,gradedesc1 d where "
        "e.codigo='A1' and (e.empresa='MATRIZ' or d.recno=2)",
        "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
        "'vendadet',i.recno,g.recno,'1',4,'A1','MATRIZ','VN-1' from vendadet i,grade g join estoque e on "
        "e.recno=g.id_estoque where e.empresa='MATRIZ' and g.id_gradedesc1=1"},
       "a grade do produto [A1] não tem a combinação [M] nessa empresa", nullptr},
      {"serial vendido",
       "1",
       {"insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S1'),"
        "('FILIAL','CP-9','A1','S1')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('FILIAL','CP-9','A1','S1')",
        "insert into serievn (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S1')"},
       nullptr, "cp FILIAL:S1,cp MATRIZ:S1 serie MATRIZ:S1@CP-1 vn FILIAL:S1"},
      // Returned in MATRIZ and sold again there on VN-2: VN-2 keeps it, and
      // it does not come back on hand in MATRIZ.
      {"serial vendido de novo depois",
       "1",
       {"insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S1'),"
        "('MATRIZ','DV-1','A1','S1'),('FILIAL','CP-9','A1','S1')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('FILIAL','CP-9','A1','S1')",
        "insert into serievn (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S1')",
        "insert into serievn (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-2','A1','S1')"},
       nullptr, "cp FILIAL:S1,cp MATRIZ:S1,cp MATRIZ:S1 vn FILIAL:S1,vn MATRIZ:S1"},
      {"serial vendido ausente",
       "1",
       {"insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S1')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('FILIAL','CP-9','B2','S1')",
        "insert into serievn (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S1')"},
       "o número de série [S1] do produto [A1] não está no estoque dessa empresa", nullptr},
      {"serial da linha",
       "1",
       {"update vendadet set codigofornecedor='S3'",
        "insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S3')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('FILIAL','CP-9','A1','S3')"},
       nullptr, "cp MATRIZ:S3 serie MATRIZ:S3@CP-1"},
      {"codigo de fabrica que nao saiu",
       "1",
       {"update vendadet set codigofornecedor='S3'",
        "insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S3')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S3')"},
       nullptr, "cp MATRIZ:S3 serie MATRIZ:S3@CP-1"},
      {"serial comprado",
       "2",
       {"insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S2')",
        "insert into serie (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S2')"},
       nullptr, "cp FILIAL:S2 serie FILIAL:S2@VN-1"},
      {"serial comprado ja vendido",
       "2",
       {"insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S2')"},
       "o número de série [S2] do produto [A1] já saiu do estoque da empresa [MATRIZ]", nullptr},
  };
  const QString subsaldos =
      "select concat_ws(' ',"
      "(select group_concat(concat(empresa,':',codigo,':',lote,'=',cast(saldo as decimal(12,1))) "
      "order by empresa,codigo,lote) from validade),"
      "(select group_concat(concat(m.empresa,'>',e.empresa,':',e.codigo,':',d.gradedesc1,'=',"
      "cast(m.qtde as decimal(12,1))) order by m.recno) from grademovimento m join grade g on g.recno=m.id_grade "
      "join estoque e on e.recno=g.id_estoque join gradedesc1 d on d.recno=g.id_gradedesc1),"
      "(select group_concat(concat('cp ',empresa,':',codigobarra) order by empresa,codigobarra) from seriecp),"
      "(select group_concat(concat('serie ',empresa,':',codigobarra,'@',numero) order by empresa) from serie "
      "where codigo='A1'),"
      "(select group_concat(concat('vn ',empresa,':',codigobarra) order by empresa) from serievn))";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"vendadet", "validade", "grade", "gradedesc1", "grademovimento", "serie", "seriecp",
                          "serievn"})
      p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("update venda set empresa='MATRIZ'");
    p_.executa("update estoque set saldo=if(empresa='MATRIZ' and codigo='A1',if('" + QString::fromLatin1(c.tipo) +
               "'='1',6,14),10)");
    item("A1", 4, c.tipo);
    for (const QString& sql : c.preparo) p_.executa(sql);
    const QString antes = p_.valor(subsaldos), saldosAntes = saldos();
    const QString recusa = TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"),
                                                 QStringLiteral("VN-1"), QStringLiteral("venda"),
                                                 QStringLiteral("vendadet"));
    if (c.recusa) {
      EXPECT_EQ(recusa, QStringLiteral("Ana, não é possível trocar para a empresa [FILIAL]: ") +
                            QString::fromUtf8(c.recusa) + QStringLiteral(" !!!"));
      EXPECT_EQ(p_.valor(subsaldos), antes);
      EXPECT_EQ(saldos(), saldosAntes);
      EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
    } else {
      EXPECT_EQ(recusa, QString());
      EXPECT_EQ(p_.valor(subsaldos), c.depois);
      EXPECT_EQ(empresas(), "FILIAL|FILIAL");
    }
  }

  // The sold line deleted after the switch gives its 4 back to FILIAL's L1,
  // the batch it now holds them from; MATRIZ's keeps its 10.
  for (const char* t : {"vendadet", "validade"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa("update venda set empresa='MATRIZ'");
  item("A1", 4, "1");
  p_.executa("update vendadet set lote='L1'");
  p_.executa("insert into validade (empresa,codigo,lote,saldo) values ('MATRIZ','A1','L1',6),('FILIAL','A1','L1',10)");
  ASSERT_EQ(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                  QStringLiteral("venda"), QStringLiteral("vendadet")),
            QString());
  EstornaItemVendido(QStringLiteral("vendadet"), p_.valor("select recno from vendadet"));
  EXPECT_EQ(p_.linhas("select concat(empresa,'=',cast(saldo as decimal(12,1))) from validade order by empresa"),
            (QStringList{"FILIAL=10.0", "MATRIZ=10.0"}));
}

// FILIAL's serial S1 of A1: till "12" sells it while "a0" switches a sale
// of S1 from MATRIZ to FILIAL. The switch finds it gone from FILIAL's stock
// inside its posting and changes nothing.
TEST_F(EmpresaTrocaTest, SerialVendidoEmOutraEstacaoDuranteATroca) {
  for (const char* t : {"serie", "seriecp", "serievn"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa("update estoque set saldo=6 where empresa='MATRIZ' and codigo='A1'");
  item("A1", 1, "1");
  p_.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('MATRIZ','CP-1','A1','S1'),"
             "('FILIAL','CP-9','A1','S1')");
  p_.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('FILIAL','CP-9','A1','S1')");
  p_.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('MATRIZ','VN-1','A1','S1')");
  kvtest::DuasEstacoes estacoes(p_.amb);
  kvtest::AntesDoComando venda12([](const QString&) { return true; },
                                 [&] {
                                   estacoes.B.executa("delete from serie where empresa='FILIAL' and codigobarra='S1'");
                                   estacoes.B.executa("insert into serievn (empresa,numero,codigo,codigobarra) values "
                                                      "('FILIAL','VN-7','A1','S1')");
                                 });
  const QString saldosAntes = saldos();
  const QString recusa = TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"),
                                               QStringLiteral("VN-1"), QStringLiteral("venda"),
                                               QStringLiteral("vendadet"));
  EXPECT_TRUE(venda12.disparou());
  EXPECT_EQ(recusa, QStringLiteral("Ana, não é possível trocar para a empresa [FILIAL]: o número de série [S1] do "
                                   "produto [A1] não está no estoque dessa empresa !!!"));
  EXPECT_EQ(saldos(), saldosAntes);
  EXPECT_EQ(empresas(), "MATRIZ|MATRIZ");
  EXPECT_EQ(p_.valor("select count(*) from serie"), "0");
  EXPECT_EQ(p_.linhas("select concat(empresa,' ',numero) from serievn order by empresa"),
            (QStringList{"FILIAL VN-7", "MATRIZ VN-1"}));
}

// A sale of 2 PAO at MATRIZ took 1 FARINHA there for its raw materials (its
// own internal exit, under MATRIZ), then moved to FILIAL. The consumption is
// still found by its item: undone at the till, or drawn again by the sheet's
// constant write-off, the FARINHA goes back to MATRIZ and the exit goes, where
// it was looked for under FILIAL only, MATRIZ's FARINHA stayed taken for good
// and the write-off drew it a second time at FILIAL.
TEST_F(EmpresaTrocaTest, ConsumoDaMateriaPrimaAchadoDepoisDaTroca) {
  const struct {
    const char* Caso;
    bool Constante;  // the sheet's constant write-off: the sale consumes again
    const char* Saldos;
    const char* Consumos;
  } casos[] = {
      {"item desfeito no caixa", false, "FILIAL=20.0,MATRIZ=20.0", ""},
      {"consumo refeito", true, "FILIAL=19.0,MATRIZ=20.0", "FILIAL"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "kitprima"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("delete from estoque where codigo in ('PAO','FARINHA')");
    for (const char* e : {"MATRIZ", "FILIAL"}) {
      p_.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,saldo,tipoproduto,unidade) values "
                                "('%1','PAO','Pão',10,'Produto','UN'),('%1','FARINHA','Farinha',20,'Produto','UN')")
                     .arg(QLatin1String(e)));
      p_.executa(QStringLiteral("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) "
                                "values ('%1','PAO','FARINHA',0.5,'',0.5)")
                     .arg(QLatin1String(e)));
    }
    p_.executa("insert into venda (empresa,numero,tipo) values ('MATRIZ','VN-1','1')");
    item("PAO", 2, "1");
    SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
    const QString venda = p_.valor("select recno from venda where numero='VN-1'");
    const QString linha = p_.valor("select recno from vendadet where numero='VN-1'");
    BaixaMateriaPrima(s, QStringLiteral("venda"), venda, QString(), QString(), QString());
    const QString farinha = "select group_concat(concat(empresa,'=',cast(saldo as decimal(12,1))) order by empresa) "
                            "from estoque where codigo='FARINHA'";
    ASSERT_EQ(p_.valor(farinha), "FILIAL=20.0,MATRIZ=19.0");
    ASSERT_EQ(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                    QStringLiteral("venda"), QStringLiteral("vendadet")),
              QString());
    if (c.Constante) {
      s.Config.brisvelfichatecnicabaixaconstante = true;
      BaixaMateriaPrima(s, QStringLiteral("venda"), venda, QString(), QString(), QString());
    } else {
      ExcluiMovimentoMateriaPrima(s, QStringLiteral("venda"), linha);
    }
    EXPECT_EQ(p_.valor(farinha), QLatin1String(c.Saldos));
    EXPECT_EQ(p_.valor("select coalesce(group_concat(empresa order by recno),'') from venda where tipo='5'"),
              QLatin1String(c.Consumos));
    EXPECT_EQ(p_.valor("select coalesce(group_concat(concat(empresa,':',codigo,'=',cast(qtde as decimal(12,1)))),'') "
                       "from vendadet where tipo='5'"),
              QLatin1String(c.Constante ? "FILIAL:FARINHA=1.0" : ""));
  }
}

TEST_F(EmpresaTrocaTest, EscolhaSimplesEUmaOuNenhumaEmpresa) {
  QString escolhida;
  Variaveis->EmpresaVisivel = {QStringLiteral("UNICA")};
  EscolheEmpresa(QString(), QString(), QString(), QString(), QString(), escolhida);
  EXPECT_EQ(escolhida, u"UNICA");  // no window
  Variaveis->EmpresaVisivel.clear();
  EscolheEmpresa(QString(), QString(), QString(), QString(), QString(), escolhida);
  EXPECT_EQ(escolhida, QString());
  Variaveis->EmpresaVisivel = {QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("MATRIZ")};
  p_.roteiro.janela({comoJanela<TFrmEscolherEmpresa>([](TFrmEscolherEmpresa* f) {
                       EXPECT_EQ(f->CbNovaEmpresa->count(), 2);
                       EXPECT_EQ(f->CbNovaEmpresa->currentText(), u"MATRIZ");
                     }),
                     tecla(Qt::Key_Return)});
  const QString antes = saldos();
  EscolheEmpresa(QString(), QStringLiteral("MATRIZ"), QString(), QString(), QString(), escolhida);
  EXPECT_EQ(escolhida, u"MATRIZ");
  EXPECT_EQ(saldos(), antes);
  // A table name that is no name is refused before any statement.
  EXPECT_ANY_THROW(TrocaEmpresaDocumento(QStringLiteral("MATRIZ"), QStringLiteral("FILIAL"), QStringLiteral("VN-1"),
                                         QStringLiteral("venda; drop table estoque"), QStringLiteral("vendadet")));
}

}  // namespace
