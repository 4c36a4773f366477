// The side operations of a movement, without windows: cloning (once and on
// chosen dates), the transfer to another company in one posting, the tax and
// cost composition of a purchase item, the import expenses, the product's
// prices, the item's PIS/COFINS detail and the merge into one pre-order.
#include "stock/tests/EstoqueTeste.h"

#include <QFile>

#include "common/SessaoPrograma.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvTestPaths.h"

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "stock/EstAlterarPrecoRegras.h"
#include "stock/EstMovImportacaoRegras.h"
#include "stock/EstMovImpostoRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/EstMovTransfereRegras.h"
#include "stock/EstSaiComplementoRegras.h"
#include "stock/GrClonarRegras.h"
#include "stock/GrUnirVendaRegras.h"
#include "stock/tests/IcmsDoDocumentoTeste.h"

namespace kvtest {
namespace {

class LateraisTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    for (const char* t : {"contador", "empresa", "configgeral", "configsped", "gradedesc1", "gradedesc2"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into contador (recno) values (1)");
    p.executa("insert into configgeral (recno) values (1)");
    p.executa("insert into configsped (recno) values (1)");
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1),('FILIAL',2)");
    s.Login.Apelido = QStringLiteral("ana");
    s.Login.IdVendedor = QStringLiteral("7");
    s.Empresa = QStringLiteral("LOJA");
    s.Maquina = QStringLiteral("a0");
    s.Rede = p.rede();
    s.Local = &p.amb.db().Local;
    s.Tmp = &p.amb.db().Tmp;
  }
  int conta(const QString& sql) const { return valor("select count(*) from " + sql).toInt(); }
  // A product of a company with its balance and costs.
  void produtoEm(const QString& empresa, const QString& codigo, double saldo, const QString& extra = QString()) const {
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) "
                             "values ('%1','%2','Produto %2','UN',%3,'Produto','S',10)")
                  .arg(empresa, codigo)
                  .arg(saldo));
    if (!extra.isEmpty())
      p.executa(QStringLiteral("update estoque set %1 where codigo='%2' and empresa='%3'").arg(extra, codigo, empresa));
  }
  // A row inserted into Tabela; its recno.
  QString insere(const QString& Tabela, const QString& Colunas, const QString& Valores) const {
    p.executa("insert into " + Tabela + " (" + Colunas + ") values " + Valores);
    return valor("select max(recno) from " + Tabela);
  }
  // The balance rebuilt from the movements agrees with the stored one.
  void recontagemConfere(const QString& codigo, const QString& empresa) const {
    const QString antes = saldo(codigo, empresa);
    const double recontado = RecontaProduto(SessaoDoPrograma(), codigo, empresa, false, false);
    EXPECT_EQ(QString::number(recontado), antes) << codigo.toStdString() << " " << empresa.toStdString();
  }
  // A quotation of LOJA copied once (on its own date when Data is none).
  clonar::ResultadoClone clonaOrcamento(const QString& Numero, const QDate& Data = QDate()) {
    return clonar::ExecutarClonar(s, {QStringLiteral("Orçamento"), QStringLiteral("LOJA"), Numero, QStringLiteral("os"),
                                      QStringLiteral("osdet"), Data});
  }
  // The item detail saved at a0 (D, as its window holds it) with the other
  // workstation's write Outra stored just before, or, Durante, while a0's save
  // waits for the row Trava that 12 holds; the save's refusal.
  QString gravaDetalheComOutra(const DuasEstacoes& e, const SessaoCaixa& a, piscofinsmov::DetalheItem& D, bool Marca,
                               bool Durante, const QString& Trava, const QString& Outra) const {
    QString recusou;
    if (Durante)
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({Trava, Outra}, "for update",
                                            [&] { recusou = piscofinsmov::GravaDetalhe(a, D, Marca, false); }));
    else {
      e.B.executa(Outra);
      recusou = piscofinsmov::GravaDetalhe(a, D, Marca, false);
    }
    return recusou;
  }
  // A purchase CP-1 of 10 units of A for 200,00 with 50,00 of freight, the
  // product A of the given columns: its header's and its item's recno.
  std::pair<QString, QString> compraParaComposicao(const QString& Produto) {
    produtoEm("LOJA", "A", 0, Produto);
    const QString cab = insere("venda", "empresa,numero,tipo,frete,data", "('LOJA','CP-1','2',50,'2026-01-01')");
    return {cab, insere("vendadet", "empresa,numero,codigo,descricao,qtde,total,tipo,precovenda",
                        "('LOJA','CP-1','A','Produto A',10,200,'2',20)")};
  }
  // A new price of 35 tried at a0 on the window of CP-1's item (product A of
  // cost 18, sale 30, ICMS 18) while 12 holds what Segura takes, until a0 waits
  // in a statement holding Espera, then runs Depois: a0's answer, both ended at
  // the first go. In the statements {cab}, {item} and {produto} are the recnos.
  QString precoEnquantoOutraSegura(const DuasEstacoes& e, const QStringList& Segura, const QString& Espera,
                                   const QStringList& Depois) {
    const SessaoCaixa a = e.A.Sessao(s);
    const auto [cab, item] = compraParaComposicao("precocompra=18,precovenda=30,icms=18");
    std::optional<impostomov::ComposicaoItem> d = impostomov::CarregaComposicao(a, item, cab, 1000);
    if (!d) return "sem composição";
    const QString produto = valor("select recno from estoque");
    const auto com = [&](QStringList l) {
      for (QString& sql : l)
        sql.replace("{cab}", cab).replace("{item}", item).replace("{produto}", produto);
      return l;
    };
    const int repetidasAntes = kv::teste::repeticoesPorConflito();
    QString recusou = "?";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(com(Segura), Espera, [&] { recusou = impostomov::AtualizaPreco(a, *d, 35); },
                                          com(Depois)));
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes);
    return recusou;
  }
  SessaoCaixa s;
};

// ---------------------------------------------------------------------------
// Cloning
// ---------------------------------------------------------------------------

TEST_F(LateraisTest, OrcamentoClonadoUmaVez) {
  p.executa("insert into os (empresa,numero,tipo,cliente,vendedor,data,abertura,nf,descontototal,total,observacao,"
            "placa,maquina,operador,comissao,comissaobase) values ('LOJA','OR-00000099/a0','3','JOSE D''AVILA',"
            "'PAULO','2026-01-05','2026-01-05 14:35:00','123',5,999,'nota com \\\\ barra e ''aspas''','ABC-1','b1',"
            "'OUTRO',4.5,5)");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde,precovenda,total,vlipi,data,tipo,piscst,"
            "pisppis) values ('LOJA','OR-00000099/a0','A','D''agua \\\\ 1',2,10,20,1.5,'2025-12-30','3','01',1.65),"
            "('LOJA','OR-00000099/a0','B','Produto B',1,30,30,0,'2025-12-31','3','01',1.65)");
  const clonar::ResultadoClone r = clonaOrcamento(QStringLiteral("OR-00000099/a0"), QDate(2026, 2, 10));
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_TRUE(r.Numero.startsWith("OR-"));
  EXPECT_EQ(linhas("select concat_ws('|',cliente,vendedor,data,date_format(abertura,'%H:%i'),nf,cast(total as double),"
                   "cast(descontototal as double),observacao,placa,maquina,operador,cast(comissao as double),"
                   "cast(comissaobase as double)) from os where numero='" + r.Numero + "'"),
            QStringList{"JOSE D'AVILA|PAULO|2026-02-10|14:35|123|46.5|5|nota com \\ barra e 'aspas'|ABC-1|a0|ana|4.5|5"});
  // Items keep their own dates and their texts verbatim.
  EXPECT_EQ(linhas("select concat_ws('|',codigo,descricao,data,cast(total as double),piscst,cast(pisppis as double)) "
                   "from osdet where numero='" + r.Numero + "' order by recno"),
            (QStringList{"A|D'agua \\ 1|2025-12-30|20|01|1.65", "B|Produto B|2025-12-31|30|01|1.65"}));
  // A type outside the clone table draws from its own counter.
  p.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','TE-00000099/a0','W','JOSE','2026-01-05')");
  const clonar::ResultadoClone t = clonar::ExecutarClonar(
      s, {QStringLiteral("Teste"), QStringLiteral("LOJA"), QStringLiteral("TE-00000099/a0"), QStringLiteral("venda"),
          QStringLiteral("vendadet"), QDate()});
  ASSERT_TRUE(t.Ok()) << t.Erro.toStdString();
  EXPECT_TRUE(t.Numero.startsWith("TE-")) << t.Numero.toStdString();
  EXPECT_EQ(valor("select data from venda where numero='" + t.Numero + "'"), "2026-01-05");
}

// A pre-order's nf naming the single sale made of it stays with that
// pre-order: its copy is a pre-order no sale was made of yet. A note number
// of the source is copied as before.
TEST_F(LateraisTest, CloneDePrePedidoNaoHerdaAVendaUnica) {
  const struct {
    const char *Nf, *NaCopia;
  } casos[] = {{"VN-00000007/a0", ""}, {"000123", "000123"}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nf);
    const QString numero = QStringLiteral("PP-0000009%1/a0").arg(++n);
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,nf) values "
                             "('LOJA','%1','D','JOSE','2026-01-05','%2')")
                  .arg(numero, QString::fromLatin1(c.Nf)));
    const clonar::ResultadoClone r = clonar::ExecutarClonar(
        s, {QStringLiteral("Pré-Pedido"), QStringLiteral("LOJA"), numero, QStringLiteral("venda"),
            QStringLiteral("vendadet"), QDate()});
    ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat(tipo,'|',coalesce(nf,'')) from venda where numero='" + r.Numero + "'"),
              "D|" + QString::fromLatin1(c.NaCopia));
    EXPECT_EQ(valor("select nf from venda where numero='" + numero + "'"), QString::fromLatin1(c.Nf));
  }
}

// A service order of an installation and a part, cloned for next month: the
// copy states the service PIS, COFINS, IR and CSLL of its copied lines, as the
// source does, where the copy's NFS-e went out with none. A copy of goods
// alone states none.
TEST_F(LateraisTest, CloneDeServicoLevaOsImpostosDoServico) {
  produtoEm("LOJA", "S", 0, "tipoproduto='Serviço',irrf=1.5,csll=1");
  produtoEm("LOJA", "A", 10, "irrf=1");
  const struct {
    const char *Numero, *Codigos, *Impostos;
  } casos[] = {{"OR-00000097/a0", "SA", "2.48|11.40|2.00|1.00"}, {"OR-00000096/a0", "A", "||0.00|0.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    p.executa(QStringLiteral("insert into os (empresa,numero,tipo,cliente,data,servpis,servcofins,servir,servcsll) "
                             "values ('LOJA','%1','3','JOSE','2026-01-05',2.48,11.4,2,1)")
                  .arg(QLatin1String(c.Numero)));
    for (const QChar k : QString::fromLatin1(c.Codigos))
      p.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,qtde,precovenda,total,data,tipo,"
                               "pisvpis,cofvcofins) values ('LOJA','%1','%2','%2',1,%3,%3,'2026-01-05','3',%4,%5)")
                    .arg(QLatin1String(c.Numero), QString(k), k == u'S' ? "100" : "50", k == u'S' ? "1.65" : "0.83",
                         k == u'S' ? "7.6" : "3.8"));
    const clonar::ResultadoClone r = clonaOrcamento(QString::fromLatin1(c.Numero));
    ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat_ws('|',coalesce(round(servpis,2),''),coalesce(round(servcofins,2),''),"
                    "coalesce(round(servir,2),0),coalesce(round(servcsll,2),0)) from os where numero='" +
                    r.Numero + "'"),
              QString::fromLatin1(c.Impostos));
  }
}

// A removed item (tipo R) comes along as the record it is, but the copy's
// total counts only the items that count in the source's: 20 + 1,5 of IPI,
// not the 40 + 2 of the removed one.
TEST_F(LateraisTest, ItemRemovidoNaoContaNoTotalDoClone) {
  p.executa("insert into os (empresa,numero,tipo,cliente,data,descontototal,total) values ('LOJA','OR-00000098/a0',"
            "'3','JOSE','2026-01-05',0,21.5)");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde,precovenda,total,vlipi,data,tipo) values "
            "('LOJA','OR-00000098/a0','A','Produto A',2,10,20,1.5,'2026-01-05','3'),"
            "('LOJA','OR-00000098/a0','B','Produto B',4,10,40,2,'2026-01-05','R')");
  const clonar::ResultadoClone r = clonaOrcamento(QStringLiteral("OR-00000098/a0"));
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select cast(total as double) from os where numero='" + r.Numero + "'"), "21.5");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,tipo) from osdet where numero='" + r.Numero + "' order by recno"),
            (QStringList{"A|3", "B|R"}));
}

// A quotation copied at a0 while 12 deletes it (after a0's window found it,
// before the copy is written), or whose copy fails at the server: nothing is
// copied, the user is told, and the quotation counter stays where it was, the
// number given back; the next copy takes the number the refused one would have.
TEST_F(LateraisTest, CloneRecusadoOuFalhoNaoGastaNumero) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const QString origem = QStringLiteral("OR-00000097/a0");
  const struct {
    const char* Caso;
    bool Exclui;     // 12 deletes the quotation
    QString Erro;    // what a0 is told (the server's own text when empty)
  } casos[] = {
      {"excluído em 12", true, "movimento de origem não encontrado"},
      {"falha do servidor", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from os");
    p.executa("delete from osdet");
    p.executa("update contador set orcamento=40");
    p.executa("insert into os (empresa,numero,tipo,cliente,data,total) values ('LOJA','" + origem +
              "','3','JOSE','2026-01-05',20)");
    p.executa("insert into osdet (empresa,numero,codigo,descricao,qtde,precovenda,total,data,tipo) values ('LOJA','" +
              origem + "','A','Produto A',2,10,20,'2026-01-05','3')");
    clonar::ResultadoClone r;
    if (c.Exclui) {
      AntesDoComando meio([](const QString&) { return true; }, [&] {
        e.B.executa("delete from osdet where numero='" + origem + "'");
        e.B.executa("delete from os where numero='" + origem + "'");
      });
      r = clonar::ExecutarClonar(a, {QStringLiteral("Orçamento"), QStringLiteral("LOJA"), origem, QStringLiteral("os"),
                                     QStringLiteral("osdet"), QDate()});
      EXPECT_TRUE(meio.disparou());
    } else {
      kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.startsWith("insert into osdet") ? 1054 : 0; });
      r = clonar::ExecutarClonar(a, {QStringLiteral("Orçamento"), QStringLiteral("LOJA"), origem, QStringLiteral("os"),
                                     QStringLiteral("osdet"), QDate()});
      kv::teste::defineFalhaLancamento({});
    }
    EXPECT_FALSE(r.Ok());
    if (!c.Erro.isEmpty()) EXPECT_EQ(r.Erro, c.Erro);
    EXPECT_EQ(conta("os where numero<>'" + origem + "'"), 0);
    EXPECT_EQ(conta("osdet where numero<>'" + origem + "'"), 0);
    EXPECT_EQ(valor("select orcamento from contador"), "40");
    if (c.Exclui) continue;
    const clonar::ResultadoClone depois = clonaOrcamento(origem);
    ASSERT_TRUE(depois.Ok()) << depois.Erro.toStdString();
    EXPECT_TRUE(depois.Numero.startsWith("OR-00000041")) << depois.Numero.toStdString();
  }
}

// Numbering per company, and the company has no row of its own: the copy is
// refused naming why, told once the posting is undone (no window while it
// holds the source), nothing copied.
TEST_F(LateraisTest, CloneSemNumeroRecusadoDepoisDoLancamento) {
  const QString origem = QStringLiteral("OR-00000097/a0");
  p.executa("insert into os (empresa,numero,tipo,cliente,data,total) values ('LOJA','" + origem +
            "','3','JOSE','2026-01-05',20)");
  p.executa("delete from empresa where descricao='LOJA'");
  SessaoCaixa multi = s;
  multi.Config.NumeracaoMultiEmpresa = true;
  MensagemNoLancamento mensagens(s.Rede);
  const clonar::ResultadoClone r = clonar::ExecutarClonar(
      multi, {QStringLiteral("Orçamento"), QStringLiteral("LOJA"), origem, QStringLiteral("os"), QStringLiteral("osdet"),
              QDate()});
  EXPECT_EQ(r.Erro, "não foi possível gerar o número do clone: empresa [LOJA] não encontrada na tabela de empresas");
  EXPECT_FALSE(mensagens.algumAberto());
  EXPECT_EQ(conta("os where numero<>'" + origem + "'"), 0);
}

// A sale's line given back in an exchange ("X", or its detail marked "[Troca]")
// comes along as it is and, as in the sale's own total, counts nothing: the
// copy of a sale of 20 is 20, not the 30 that charged the goods given back.
TEST_F(LateraisTest, LinhaDevolvidaNaTrocaNaoContaNoTotalDoClone) {
  p.executa("insert into venda (empresa,numero,tipo,cliente,data,descontototal,total) values ('LOJA','VN-00000098/a0',"
            "'1','JOSE','2026-01-05',0,20)");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,vlipi,data,tipo,detalhada) "
            "values ('LOJA','VN-00000098/a0','A','Produto A',2,10,20,0,'2026-01-05','1','Produto A'),"
            "('LOJA','VN-00000098/a0','B','Produto B',1,10,10,0,'2026-01-05','X','[Troca] Produto B'),"
            "('LOJA','VN-00000098/a0','C','Produto C',1,10,10,0,'2026-01-05','1','[Troca] Produto C')");
  const clonar::ResultadoClone r = clonar::ExecutarClonar(
      s, {QStringLiteral("Venda"), QStringLiteral("LOJA"), QStringLiteral("VN-00000098/a0"), QStringLiteral("venda"),
          QStringLiteral("vendadet"), QDate()});
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select cast(total as double) from venda where numero='" + r.Numero + "'"), "20");
  EXPECT_EQ(linhas("select concat_ws('|',codigo,tipo) from vendadet where numero='" + r.Numero + "' order by recno"),
            (QStringList{"A|1", "B|X", "C|1"}));
}

// A line in boxes is copied as boxes: 2 boxes of 12 stay 24 units, taken from
// the line's own stock company, where the copy's line held 2 units of the
// document's company.
TEST_F(LateraisTest, CloneDeLinhaEmCaixasGuardaAsUnidadesDaCaixa) {
  p.executa("insert into os (empresa,numero,tipo,cliente,data,total) values ('LOJA','OR-00000097/a0','3','JOSE',"
            "'2026-01-05',240)");
  p.executa("insert into osdet (empresa,numero,codigo,descricao,unidade,qtde,qtderelacionada,empresabaixa,precovenda,"
            "total,data,tipo) values ('LOJA','OR-00000097/a0','A','Produto A','CX',2,12,'FILIAL',120,240,'2026-01-05',"
            "'3')");
  const clonar::ResultadoClone r = clonaOrcamento(QStringLiteral("OR-00000097/a0"));
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',unidade,qtde+0e0,qtderelacionada+0e0,empresabaixa) from osdet where numero='" +
                   r.Numero + "'"),
            QStringList{"CX|2|12|FILIAL"});
}

TEST_F(LateraisTest, DatasDaClonagemPeriodica) {
  const QDate segunda(2026, 1, 5);
  struct Caso {
    const char* nome;
    QDate inicio, fim;
    QSet<int> dias;
    clonar::Periodo periodo;
    int copias;
  };
  const Caso casos[] = {
      {"semanal seg e qua", segunda, segunda.addDays(20), {1, 3}, clonar::Periodo::Semanal, 6},
      {"quinzenal seg e qua", segunda, segunda.addDays(55), {1, 3}, clonar::Periodo::Quinzenal, 4},
      {"mensal 18 meses", segunda, QDate(2027, 6, 30), {1}, clonar::Periodo::Mensal, 18},
      {"sem periodo", segunda, segunda.addDays(30), {1}, clonar::Periodo::Nenhum, 0},
      {"fim antes do inicio", segunda, segunda.addDays(-1), {1}, clonar::Periodo::Semanal, 0}};
  for (const Caso& c : casos) {
    const QList<QDate> d = clonar::DatasClonagem(c.inicio, c.fim, c.dias, c.periodo);
    EXPECT_EQ(d.size(), c.copias) << c.nome;
    if (c.periodo == clonar::Periodo::Quinzenal)
      for (int i = 0; i < d.size(); ++i) EXPECT_EQ(d[i], segunda.addDays(14 * i)) << c.nome;  // only Mondays
    if (c.periodo == clonar::Periodo::Mensal) {
      QSet<int> meses;
      for (const QDate& x : d) meses.insert(x.year() * 100 + x.month());
      EXPECT_EQ(meses.size(), 18) << "one copy in each month of each year";
      EXPECT_EQ(d.last().month(), 6);
      EXPECT_EQ(d.last().year(), 2027);
    }
  }
}

TEST_F(LateraisTest, PeriodicoParaNaPrimeiraFalhaComCopiasInteiras) {
  p.executa("insert into os (empresa,numero,tipo,cliente,data,total) values ('LOJA','OS-00000099/a0','0','JOSE','2026-01-05',10)");
  p.executa("insert into osdet (empresa,numero,codigo,qtde,total,tipo) values ('LOJA','OS-00000099/a0','A',1,10,'0'),"
            "('LOJA','OS-00000099/a0','B',1,5,'0')");
  int itens = 0;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (sql.startsWith("insert into osdet")) ++itens;
    return itens == 5 ? 1146 : 0;  // the third copy's first item
  });
  const QList<QDate> datas{QDate(2026, 2, 2), QDate(2026, 2, 9), QDate(2026, 2, 16), QDate(2026, 2, 23)};
  const clonar::ResultadoPeriodico r = clonar::ClonaPeriodico(s, "LOJA", "OS-00000099/a0", datas);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(r.Numeros.size(), 2);
  EXPECT_FALSE(r.Erro.isEmpty());
  EXPECT_EQ(conta("os"), 3);
  EXPECT_EQ(conta("osdet"), 6);
  EXPECT_EQ(valor("select count(*) from os o where not exists (select 1 from osdet d where d.numero=o.numero)"), "0");
}

// ---------------------------------------------------------------------------
// Transfer to another company
// ---------------------------------------------------------------------------

class TransferenciaTest : public LateraisTest {
protected:
  void SetUp() override {
    LateraisTest::SetUp();
    p.executa("insert into cliente (fantasia) values ('FILIAL CLIENTE')");
    p.executa("insert into fornec (fantasia) values ('LOJA FORNECEDOR')");
    p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    p.executa("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',0)");
    p.executa("delete from natureza where codigo='5152'");
    p.executa("insert into natureza (codigo,descricao) values ('5152','TRANSFERENCIA')");
    // The stock of LOJA came in by a purchase, so that the recount agrees with it.
    p.executa("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data) values "
              "('LOJA','CP-0','A','2',10,'UN','2026-01-01'),('LOJA','CP-0','G','2',10,'UN','2026-01-01')");
    produtoEm("LOJA", "A", 10, "precocusto=6,customedio=0");
    produtoEm("FILIAL", "A", 0, "precocusto=1,customedio=4");
    produtoEm("LOJA", "G", 10, "precocusto=8,customedio=7");
    produtoEm("FILIAL", "G", 0, "precocusto=1,customedio=1");
    // The grid of G in both companies: P/AZUL and M/AZUL.
    for (const char* e : {"LOJA", "FILIAL"})
      p.executa(QStringLiteral("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) select recno,d,1 from estoque, "
                               "(select 1 d union select 2) x where codigo='G' and empresa='%1'")
                    .arg(QString::fromLatin1(e)));
  }
  // No document but the purchase that brought LOJA's stock, for the next case.
  void semDocumentos() const {
    p.executa("delete from venda");
    p.executa("delete from vendadet where numero<>'CP-0'");
    p.executa("delete from grademovimento");
  }
  // A document of LOJA of the type code with items A (2) and G (3, in two grid cells).
  QString documento(const QString& numero, const QString& tipo) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,nf,vendedor,total,observacao) values "
                             "('LOJA','%1','%2','FILIAL CLIENTE','2026-03-01','555','PAULO',50,'obs antiga')")
                  .arg(numero, tipo));
    const QString recno = valor("select max(recno) from venda");
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "codigofornecedor,unidade,data) values ('LOJA','%1','A','Produto A',2,10,20,'%2','','UN','2026-03-01'),"
                             "('LOJA','%1','G','Produto G',3,10,30,'%2','','UN','2026-03-01'),"
                             "('LOJA','%1','A','removido',9,1,9,'R','','UN','2026-03-01')")
                  .arg(numero, tipo));
    const QString itemG = valor("select recno from vendadet where codigo='G' and numero='" + numero + "'");
    const QString cel = valor("select min(g.recno) from grade g join estoque e on e.recno=g.id_estoque where "
                              "e.empresa='LOJA' and e.codigo='G'");
    p.executa(QStringLiteral("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) "
                             "values ('vendadet','LOJA','%1','G','%2',%3,'%4',1),"
                             "('vendadet','LOJA','%1','G','%2',%3+1,'%4',2)")
                  .arg(numero, itemG, cel, tipo));
    // The balances as the movements give them before the transfer.
    for (const char* e : {"LOJA", "FILIAL"})
      for (const char* c : {"A", "G"})
        RecontaProduto(SessaoDoPrograma(), QString::fromLatin1(c), QString::fromLatin1(e), false, false);
    return recno;
  }
  transfmov::PedidoTransferencia pedido(const QString& tipo, const QString& recno) const {
    transfmov::PedidoTransferencia t;
    t.Tipo = tipo;
    t.EmpresaOrigem = "LOJA";
    t.RecnoOrigem = recno;
    t.Cliente = "FILIAL CLIENTE";
    t.Fornecedor = "LOJA FORNECEDOR";
    t.Cfop = "5152";
    if (transfmov::TipoDeEntrada(tipo)) {
      t.EmpresaTransfere = "LOJA";
      t.EmpresaEntrada = "FILIAL";
    } else {
      t.EmpresaTransfere = "FILIAL";
    }
    return t;
  }
  QStringList contagens() const {
    QStringList r;
    for (const char* t : {"venda", "vendadet", "grademovimento", "serie", "seriecp"})
      r << QString::fromLatin1(t) + u'=' + valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
    r << "saldos=" + valor("select group_concat(concat(empresa,codigo,':',cast(saldo as double),'/',"
                           "cast(precocusto as double),'/',cast(customedio as double)) order by empresa,codigo) from estoque");
    r << "placa=" + valor("select concat(coalesce(placa,''),'|',observacao) from venda where numero in ('VN-1','CP-1')");
    // The counters the copies draw their numbers from: a refused transfer takes none.
    r << "contador=" + valor("select concat(coalesce(EntradaInterna,0),'/',coalesce(SaidaInterna,0)) from contador") +
             "|" + valor("select group_concat(concat(descricao,':',coalesce(numeroEntradaInterna,0),'/',"
                         "coalesce(numeroSaidaInterna,0)) order by descricao) from empresa");
    return r;
  }
};

TEST_F(TransferenciaTest, SaidaEntraNaFilialComGradeSeriaisECustos) {
  const QString recno = documento("VN-1", "1");
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','A','SER1'),('LOJA','VN-1','A','SER2')");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  EXPECT_TRUE(transfmov::ChecaCampos(s, t).Vazio());
  EXPECT_TRUE(transfmov::ChecaProdutosEGrades(s, t, "Tam", "Cor").Vazio());
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, t, "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_TRUE(r.Numero.startsWith("EI-"));
  EXPECT_EQ(r.Mensagem, "Transferência Efetivada com Sucesso entrada interna gerada com número (" + r.Numero + ")");
  EXPECT_EQ(linhas("select concat_ws('|',empresa,tipo,cliente,nf,placa,natureza,operador,data,cast(total as double)) "
                   "from venda where numero='" + r.Numero + "'"),
            QStringList{"FILIAL|4|FILIAL CLIENTE|555|VN-1|5152|ana|2026-03-01|50"});
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(qtde as double),tipo) from vendadet where numero='" + r.Numero +
                   "' order by recno"),
            (QStringList{"A|2|4", "G|3|4"}));
  // The source is linked to the copy, its observation kept.
  EXPECT_EQ(valor("select placa from venda where recno=" + recno), r.Numero);
  EXPECT_TRUE(valor("select observacao from venda where recno=" + recno).startsWith("obs antiga\r\nTransferido Para [FILIAL " + r.Numero));
  // The grid cells follow the destination's own grid.
  EXPECT_EQ(valor("select count(*) from grademovimento m join grade g on g.recno=m.id_grade join estoque e on "
                  "e.recno=g.id_estoque where m.numero='" + r.Numero + "' and e.empresa='FILIAL'"),
            "2");
  // Serials bought and in stock at the destination.
  EXPECT_EQ(linhas("select concat(empresa,codigobarra) from serie order by codigobarra"), (QStringList{"FILIALSER1", "FILIALSER2"}));
  EXPECT_EQ(conta("seriecp where empresa='FILIAL'"), 2);
  // Costs: the source's cost; its average cost, or the mean when it has none.
  EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                  "empresa='FILIAL' and codigo='A'"),
            "6/5");
  EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                  "empresa='FILIAL' and codigo='G'"),
            "8/7");
  EXPECT_EQ(saldo("A", "FILIAL"), "2");
  EXPECT_EQ(saldo("G", "FILIAL"), "3");
  for (const char* e : {"LOJA", "FILIAL"})
    for (const char* c : {"A", "G"}) recontagemConfere(QString::fromLatin1(c), QString::fromLatin1(e));
}

// The copy's ICMS is worked out over all its lines, its header summing them:
// the routine was handed the copy's header record number as if it were a
// line's, so the lines kept no ICMS (the header that of whichever line had that
// number) and a line of another document numbered so was given one.
TEST_F(TransferenciaTest, IcmsDaCopiaSobreTodasAsLinhas) {
  EmpresasNaBahia(p);
  const QString recno = documento("VN-1", "1");
  p.executa("update vendadet set icms=18,sittrib='000' where numero='VN-1'");
  LinhaDeOutroDocumentoNoNumero(p, "8000");
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Venda", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  ConfereIcmsDoDocumento(p, r.Numero, "8000", "50|9");
}

// A copy with a service line before goods: its header's service PIS and
// COFINS are those of all its lines (the goods after the service were left
// out: PIS 0,40 where the lines hold 1,00).
TEST_F(TransferenciaTest, ImpostosDoServicoDaCopiaSobreTodasAsLinhas) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins) values ('FILIAL','01',2,10)");
  p.executa("update estoque set piscst='01',cofcst='01' where empresa='FILIAL'");
  p.executa("update estoque set tipoproduto='SERVIÇO' where empresa='FILIAL' and codigo='A'");
  const QString recno = documento("VN-1", "1");
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Venda", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select concat_ws('|',cast(sum(pisvpis) as double),cast(sum(cofvcofins) as double)) from "
                  "vendadet where tipo<>'R' and numero='" + r.Numero + "'"),
            "1|5");
  EXPECT_EQ(valor("select concat_ws('|',cast(servpis as double),cast(servcofins as double)) from venda where "
                  "numero='" + r.Numero + "'"),
            "1|5");
}

// A product sold in two lines of the sale: its serials are the sale's, not a
// line's, and enter the branch once each (also the one the second line names
// as its factory code); its cost is the mean of the source's and the branch's
// own average once, not again over the mean the first line wrote.
TEST_F(TransferenciaTest, ProdutoEmDuasLinhasLevaSeriaisECustoUmaVez) {
  const QString recno = documento("VN-1", "1");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,codigofornecedor,unidade,"
            "data) values ('LOJA','VN-1','A','Produto A',1,10,10,'1','SER3','UN','2026-03-01')");
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0','A','SER3')");
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','A','SER1'),"
            "('LOJA','VN-1','A','SER2'),('LOJA','VN-1','A','SER3')");
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Venda", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(linhas("select concat(codigobarra,'|',numero) from serie where empresa='FILIAL' order by codigobarra"),
            (QStringList{"SER1|" + r.Numero, "SER2|" + r.Numero, "SER3|" + r.Numero}));
  EXPECT_EQ(linhas("select codigobarra from seriecp where empresa='FILIAL' order by codigobarra"),
            (QStringList{"SER1", "SER2", "SER3"}));
  EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                  "empresa='FILIAL' and codigo='A'"),
            "6/5");
  EXPECT_EQ(saldo("A", "FILIAL"), "3");
}

// The entry made at the other company carries the source's note number, but
// not a pre-order's mark of the single sale made of it.
TEST_F(TransferenciaTest, EntradaDePrePedidoNaoLevaAVendaUnicaComoNota) {
  const QString recno = documento("PP-1", "D");
  p.executa("update venda set nf='VN-00000007/a0' where recno=" + recno);
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Pré-Pedido", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select concat(tipo,'|',coalesce(nf,'')) from venda where numero='" + r.Numero + "'"), "4|");
}

// A service order's line that bears the transferred item's recno, with a cell
// of G that only LOJA's grid has: neither the check nor the copy takes it for
// the item's, which goes with its own two cells.
// A sale's line the customer gave back in an exchange ("X", or its detail
// marked "[Troca]") is none of the goods it transfers: the branch's entry takes
// A 2 and G 3, not the 5 and 4 of A given back, which entered the branch's
// stock besides.
TEST_F(TransferenciaTest, LinhaDevolvidaNaTrocaNaoETransferida) {
  const QString recno = documento("VN-1", "1");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,codigofornecedor,unidade,"
            "data,detalhada) values ('LOJA','VN-1','A','Produto A',5,10,50,'X','','UN','2026-03-01','[Troca] Produto A'),"
            "('LOJA','VN-1','A','Produto A',4,10,40,'1','','UN','2026-03-01','[Troca] Produto A')");
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Venda", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(qtde as double),tipo) from vendadet where numero='" + r.Numero +
                   "' order by recno"),
            (QStringList{"A|2|4", "G|3|4"}));
  EXPECT_EQ(saldo("A", "FILIAL"), "2");
}

// The internal entry's discount is its whole line's: a consigned line's, taken
// from each unit (2 at 10,00 with 2,00 off each, 16,00), enters as 4,00 off
// the line, where it kept 2,00, read as the whole line's (18,00); a sale's line
// keeps its own.
TEST_F(TransferenciaTest, DescontoDaLinhaConsignadaNaEntrada) {
  const struct {
    const char *Numero, *Tipo, *Nome, *Linha;
  } casos[] = {{"VC-1", "A", "Venda Consignada", "A|2|16|4"}, {"VN-1", "1", "Venda", "A|2|18|2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const QString recno = documento(c.Numero, c.Tipo);
    p.executa(QStringLiteral("update vendadet set vldesconto=2,total=if(tipo='A',16,18) where codigo='A' and tipo<>'R' "
                             "and numero='%1'")
                  .arg(QString::fromLatin1(c.Numero)));
    const transfmov::ResultadoTransferencia r =
        transfmov::Transfere(s, pedido(QString::fromUtf8(c.Nome), recno), "Tam", "Cor");
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat_ws('|',codigo,cast(qtde as double),cast(total as double),cast(vldesconto as double)) "
                    "from vendadet where codigo='A' and numero='" + r.Numero + "'"),
              c.Linha);
  }
}

TEST_F(TransferenciaTest, LinhaDeOutraTabelaComOMesmoNumeroNaoVaiJunto) {
  const QString recno = documento("VN-1", "1");
  const QString itemG = valor("select recno from vendadet where codigo='G' and numero='VN-1'");
  p.executa("insert into gradedesc1 (recno,gradedesc1) values (3,'G')");
  p.executa("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) select recno,3,1 from estoque where "
            "codigo='G' and empresa='LOJA'");
  p.executa("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) select "
            "'osdet','LOJA','OS-1','G','" + itemG + "',max(recno),'0',4 from grade");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  EXPECT_TRUE(transfmov::ChecaProdutosEGrades(s, t, "Tam", "Cor").Vazio());
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, t, "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select concat(count(*),'|',sum(m.qtde)+0e0) from grademovimento m join grade g on g.recno=m.id_grade "
                  "join estoque e on e.recno=g.id_estoque where m.numero='" + r.Numero + "' and e.empresa='FILIAL'"),
            "2|3");
  EXPECT_EQ(valor("select concat(count(*),'|',sum(qtde)+0e0) from grademovimento where numero='OS-1'"), "1|4");
}

TEST_F(TransferenciaTest, CompraSaiDaLojaEEntraNaFilial) {
  const QString recno = documento("CP-1", "2");
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, pedido("Compra", recno), "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_TRUE(r.Numero.startsWith("SI-"));
  EXPECT_TRUE(r.Mensagem.startsWith("Transferência Efetivada com Sucesso Saída Interna Gerada com Número ("));
  EXPECT_EQ(linhas("select concat_ws('|',empresa,tipo,cliente,left(numero,3)) from venda where placa='CP-1' order by recno"),
            (QStringList{"LOJA|5|FILIAL CLIENTE|SI-", "FILIAL|4|LOJA FORNECEDOR|EI-"}));
  EXPECT_EQ(saldo("A", "LOJA"), "10");  // 10 + 2 bought, 2 gone out
  EXPECT_EQ(saldo("G", "LOJA"), "10");
  EXPECT_EQ(saldo("A", "FILIAL"), "2");
  // Exit cells are the source's own; entry cells the destination's.
  EXPECT_EQ(valor("select group_concat(e.empresa order by m.recno) from grademovimento m join grade g on g.recno=m.id_grade "
                  "join estoque e on e.recno=g.id_estoque where m.tipo in ('4','5') and m.numero<>'CP-1'"),
            "FILIAL,FILIAL,LOJA,LOJA");
  // No serials or costs in this direction.
  EXPECT_EQ(conta("serie"), 0);
  EXPECT_EQ(valor("select cast(precocusto as double) from estoque where empresa='FILIAL' and codigo='A'"), "1");
  for (const char* e : {"LOJA", "FILIAL"})
    for (const char* c : {"A", "G"}) recontagemConfere(QString::fromLatin1(c), QString::fromLatin1(e));
}

// An item of half boxes (related quantity 0,5) moves its quantity times the
// relation, in both directions: 2,5 half boxes are 1,25 units, never 12,5 (the
// relation once went as "0.5" and came back 5); the copy keeps the source's
// fractional quantity, price and rates whole.
TEST_F(TransferenciaTest, UnidadeRelacionadaFracionadaMoveSuaParte) {
  const struct {
    const char *tipoNome, *tipoCodigo, *numero;
    const char* saldoLoja;  // A in LOJA after the transfer
  } casos[] = {{"Venda", "1", "VN-1", "8.75"}, {"Compra", "2", "CP-1", "10"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipoNome);
    for (const char* t : {"venda", "grademovimento"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from vendadet where numero<>'CP-0'");
    p.executa("update estoque set saldo=0 where empresa='FILIAL'");
    const QString recno = documento(QString::fromLatin1(c.numero), QString::fromLatin1(c.tipoCodigo));
    p.executa(QStringLiteral("update vendadet set qtde=2.5,qtderelacionada=0.5,precovenda=3.75,total=9.375,icms=1.65,"
                             "icmssubstituicao=7.6,mva=0.401234,desconto=2.5,vldesconto=0.0938 where numero='%1' and "
                             "codigo='A' and tipo<>'R'")
                  .arg(QString::fromLatin1(c.numero)));
    RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false);
    const transfmov::ResultadoTransferencia r =
        transfmov::Transfere(s, pedido(QString::fromLatin1(c.tipoNome), recno), "Tam", "Cor");
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(saldo("A", "FILIAL"), "1.25");
    EXPECT_EQ(saldo("A", "LOJA"), QString::fromLatin1(c.saldoLoja));
    EXPECT_EQ(linhas("select concat_ws('|',empresa,tipo,cast(qtde as double),cast(qtderelacionada as double),"
                     "cast(precovenda as double),cast(total as double),cast(icmssubstituicao as double),cast(mva as "
                     "double),cast(desconto as double),cast(vldesconto as double)) from vendadet where codigo='A' and "
                     "numero not in ('CP-0','" +
                     QString::fromLatin1(c.numero) + "') order by recno"),
              (QString::fromLatin1(c.tipoCodigo) == u"1"
                   ? QStringList{"FILIAL|4|2.5|0.5|3.75|9.375|7.6|0.401234|2.5|0.0938"}
                   : QStringList{"FILIAL|4|2.5|0.5|3.75|9.375|7.6|0.401234|2.5|0.0938",
                                 "LOJA|5|2.5|0.5|3.75|9.375|7.6|0.401234|2.5|0.0938"}));
    for (const char* e : {"LOJA", "FILIAL"}) recontagemConfere("A", QString::fromLatin1(e));
  }
}

// A production kit's component lines (their recnokit naming the kit line) name
// the kit line's copy on each copy, so that changing or deleting the kit line
// there takes its components along.
TEST_F(TransferenciaTest, ComponentesDoKitSeguemACopiaDoKit) {
  const struct {
    const char *tipoNome, *tipoCodigo, *numero;
    QStringList ligados;  // company|type|kit code|same document, of each copy's component line
  } casos[] = {{"Venda", "1", "VN-1", {"FILIAL|4|A|1"}}, {"Compra", "2", "CP-1", {"FILIAL|4|A|1", "LOJA|5|A|1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipoNome);
    for (const char* t : {"venda", "grademovimento"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from vendadet where numero<>'CP-0'");
    const QString numero = QString::fromLatin1(c.numero);
    const QString recno = documento(numero, QString::fromLatin1(c.tipoCodigo));
    p.executa("update vendadet d join vendadet k on k.numero=d.numero and k.codigo='A' and k.tipo<>'R' set "
              "d.recnokit=k.recno where d.numero='" + numero + "' and d.codigo='G'");
    const transfmov::ResultadoTransferencia r =
        transfmov::Transfere(s, pedido(QString::fromLatin1(c.tipoNome), recno), "Tam", "Cor");
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',d.empresa,d.tipo,k.codigo,k.numero=d.numero and k.empresa=d.empresa) from "
                     "vendadet d join vendadet k on k.recno=d.recnokit where d.numero not in ('CP-0','" + numero +
                     "') order by d.recno"),
              c.ligados);
  }
}

TEST_F(TransferenciaTest, RecusasAntesDeEscrever) {
  const QString recno = documento("VN-1", "1");
  transfmov::PedidoTransferencia t = pedido("Venda", recno);
  struct Caso {
    const char* nome;
    std::function<void(transfmov::PedidoTransferencia&)> muda;
    const char* texto;
  };
  const Caso casos[] = {
      {"sem cliente", [](auto& x) { x.Cliente.clear(); }, "ana cliente destino não pode ficar em branco."},
      {"cliente inexistente", [](auto& x) { x.Cliente = "NINGUEM"; }, "ana cliente destino não encontrado."},
      {"mesma empresa", [](auto& x) { x.EmpresaTransfere = "loja"; },
       "ana a Empresa destino não pode ser igual a Empresa Origem."},
      {"compra sem fornecedor", [](auto& x) { x.Tipo = "Compra"; x.Fornecedor.clear(); x.EmpresaEntrada = "FILIAL"; },
       "ana Fornecedor destino não pode ficar em branco."},
      {"compra sem entrada", [](auto& x) { x.Tipo = "Transferência Entrada"; x.EmpresaEntrada.clear(); },
       "ana a Empresa Entrada não pode ficar Branco."},
      {"natureza que a tabela não tem", [](auto& x) { x.Cfop = "5153"; },
       "ana, Natureza da Operação não existe, verifique !!!"}};
  for (const Caso& c : casos) {
    transfmov::PedidoTransferencia x = t;
    c.muda(x);
    EXPECT_EQ(transfmov::ChecaCampos(s, x).Texto, QString::fromUtf8(c.texto)) << c.nome;
  }
  EXPECT_EQ(transfmov::ChecaCampos(s, [&] { auto x = t; x.Cfop = "5153"; return x; }()).Foco, "CfopTransfere");
  const QStringList antes = contagens();
  // The nature checked again in the posting: one deleted after the window's
  // check at another workstation refuses the transfer, nothing written.
  ASSERT_TRUE(transfmov::ChecaCampos(s, t).Vazio());
  p.executa("delete from natureza where codigo='5152'");
  const transfmov::ResultadoTransferencia semNatureza = transfmov::Transfere(s, t, "Tam", "Cor");
  EXPECT_TRUE(semNatureza.Numero.isEmpty());
  EXPECT_EQ(semNatureza.Erro, "ana, Natureza da Operação não existe, verifique !!!");
  EXPECT_EQ(contagens(), antes);
  p.executa("insert into natureza (codigo,descricao) values ('5152','TRANSFERENCIA')");
  // A product missing at the destination.
  p.executa("delete from estoque where empresa='FILIAL' and codigo='A'");
  EXPECT_EQ(transfmov::ChecaProdutosEGrades(s, t, "Tam", "Cor").Texto, "O Produto de Código=A não existe para a Empresa FILIAL");
  produtoEm("FILIAL", "A", 0);
  // A grid cell missing at the destination.
  p.executa("delete g from grade g join estoque e on e.recno=g.id_estoque where e.empresa='FILIAL' and g.id_gradedesc1=2");
  const transfmov::RecusaTransferencia g = transfmov::ChecaProdutosEGrades(s, t, "Tam", "Cor");
  EXPECT_EQ(g.Texto, "ana, não foi encontrado a grade referente a  empresa destino [FILIAL] produto [G] Tam [M] Cor "
                     "[AZUL] não será possível continuar com a transferência até ser resolvido esse problema !!!!");
  // The posting checks again: a cell removed after the window's check fails it whole.
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, t, "Tam", "Cor");
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_EQ(r.Erro, g.Texto);
  QStringList depois = contagens();
  EXPECT_EQ(depois.mid(0, 5), antes.mid(0, 5));
}

// A nature given without the point an older natures' list keeps ("5927" for
// its "5.927") is that nature: the copies take it as the table writes it.
TEST_F(TransferenciaTest, NaturezaSemPontoComoATabelaGuarda) {
  const QString recno = documento("VN-1", "1");
  p.executa("delete from natureza where replace(codigo,'.','')='5927'");
  p.executa("insert into natureza (codigo,descricao) values ('5.927','BAIXA DE ESTOQUE')");
  transfmov::PedidoTransferencia t = pedido("Venda", recno);
  t.Cfop = "5927";
  EXPECT_TRUE(transfmov::ChecaCampos(s, t).Vazio());
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, t, "Tam", "Cor");
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select natureza from venda where numero='" + r.Numero + "'"), "5.927");
}

// a0 and 12 both open the transfer of one sale (its link still empty for
// both); 12 transfers it first: a0's transfer is refused, naming the copy it
// is linked to now, and writes nothing. Each posts on its own connection.
// Numbering per company, and the receiving company has no row of its own: the
// transfer is refused naming why once its posting is undone (no window while
// it holds the products), nothing written and the exit number drawn before it
// given back.
TEST_F(TransferenciaTest, SemNumeroRecusadaDepoisDoLancamento) {
  const QString recno = documento("VN-1", "1");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  p.executa("delete from empresa where descricao='FILIAL'");
  SessaoCaixa multi = s;
  multi.Config.NumeracaoMultiEmpresa = true;
  const QStringList antes = contagens();
  MensagemNoLancamento mensagens(s.Rede);
  const transfmov::ResultadoTransferencia r = transfmov::Transfere(multi, t, "Tam", "Cor");
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_EQ(r.Erro, "ana, não foi possível gerar o número da transferência: empresa [FILIAL] não encontrada na tabela "
                    "de empresas");
  EXPECT_FALSE(mensagens.algumAberto());
  EXPECT_EQ(contagens(), antes);
}

TEST_F(TransferenciaTest, DuasEstacoesTransferemOMesmoMovimentoUmaVez) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s), b = e.B.Sessao(s);
  const QString recno = documento("VN-1", "1");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  for (const SessaoCaixa* x : {&a, &b}) {
    EXPECT_TRUE(transfmov::ChecaCampos(*x, t).Vazio());
    EXPECT_TRUE(transfmov::ChecaProdutosEGrades(*x, t, "Tam", "Cor").Vazio());
  }
  const transfmov::ResultadoTransferencia deB = transfmov::Transfere(b, t, "Tam", "Cor");
  ASSERT_FALSE(deB.Numero.isEmpty()) << deB.Erro.toStdString();
  const QStringList depoisDeB = contagens();
  const transfmov::ResultadoTransferencia deA = transfmov::Transfere(a, t, "Tam", "Cor");
  EXPECT_TRUE(deA.Numero.isEmpty());
  EXPECT_EQ(deA.Erro, "ana, este movimento já esta vinculado a outro movimento = " + deB.Numero + " !!!");
  EXPECT_EQ(contagens(), depoisDeB);
  EXPECT_EQ(saldo("A", "FILIAL"), "2");
}

// a0's transfer of a sale takes the sale as 12 stores it just before the
// posting locks it: a total and observation saved at 12 go into the copy and
// stay on the source; a sale switched to another company is refused with
// nothing written.
TEST_F(TransferenciaTest, TransferenciaLeOMovimentoComoOutraEstacaoGravou) {
  struct Caso {
    const char* deB;
    const char* erro;  // empty: transferred
  } casos[] = {
      {"update venda set total=80,descontototal=5,observacao='obs nova' where numero='VN-1'", ""},
      {"update venda set empresa='FILIAL' where numero='VN-1'",
       "ana, o movimento VN-1 foi alterado em outra estação (agora [VN-1] na empresa [FILIAL]): nada foi gravado !!!"},
  };
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.deB);
    semDocumentos();
    const QString recno = documento("VN-1", "1");
    const transfmov::PedidoTransferencia t = pedido("Venda", recno);
    ASSERT_TRUE(transfmov::ChecaProdutosEGrades(a, t, "Tam", "Cor").Vazio());
    const QStringList antes = contagens();
    transfmov::ResultadoTransferencia r;
    {
      AntesDoComando meio([](const QString& Sql) { return Sql.contains("from venda where recno=:r"); },
                          [&] { e.B.executa(QString::fromLatin1(c.deB)); });
      r = transfmov::Transfere(a, t, "Tam", "Cor");
      EXPECT_TRUE(meio.disparou());
    }
    if (*c.erro) {
      EXPECT_TRUE(r.Numero.isEmpty());
      EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro));
      EXPECT_EQ(conta("venda"), 1);
      EXPECT_EQ(contagens().mid(1, 4), antes.mid(1, 4));
      EXPECT_EQ(valor("select coalesce(placa,'') from venda where recno=" + recno), "");
      continue;
    }
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat_ws('|',cast(total as double),cast(descontototal as double)) from venda where "
                    "numero='" + r.Numero + "'"),
              "80|5");
    EXPECT_TRUE(valor("select observacao from venda where recno=" + recno)
                    .startsWith("obs nova\r\nTransferido Para [FILIAL " + r.Numero));
  }
}

// 12 stores a new cost on the source's product while a0's posting runs, after
// its first read: the destination takes the cost (and the average, or the mean
// with its own when the source has none) as 12 stored it, where it took the
// cost as it stood when the posting began.
TEST_F(TransferenciaTest, CustoGravadoEmOutraEstacaoDuranteATransferenciaEOCopiado) {
  struct Caso {
    const char* deB;
    const char* custoDestino;  // precocusto/customedio of FILIAL's A
  } casos[] = {
      {"update estoque set precocusto=12,customedio=9 where empresa='LOJA' and codigo='A'", "12/9"},
      {"update estoque set precocusto=12 where empresa='LOJA' and codigo='A'", "12/8"},
  };
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.deB);
    semDocumentos();
    p.executa("update estoque set precocusto=6,customedio=0 where empresa='LOJA' and codigo='A'");
    p.executa("update estoque set precocusto=1,customedio=4 where empresa='FILIAL' and codigo='A'");
    const QString recno = documento("VN-1", "1");
    const transfmov::PedidoTransferencia t = pedido("Venda", recno);
    transfmov::ResultadoTransferencia r;
    {
      AntesDoComando meio([](const QString& Sql) { return Sql.startsWith("select precocusto,customedio from estoque"); },
                          [&] { e.B.executa(QString::fromLatin1(c.deB)); });
      r = transfmov::Transfere(a, t, "Tam", "Cor");
      EXPECT_TRUE(meio.disparou());
    }
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                    "empresa='FILIAL' and codigo='A'"),
              QString::fromLatin1(c.custoDestino));
  }
}

// The source company holds the code of a line no more (its product deleted
// from the register, which asks and lets it go with movements): before the
// transfer, or at 12 while a0's posting runs. The goods still go, and the
// destination keeps its own cost and average (1/4), where it took a cost of 0
// and half its average (0/2); a line whose product the source holds still
// gives its cost.
TEST_F(TransferenciaTest, ProdutoSemCadastroNaOrigemNaoZeraOCustoDoDestino) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const QString exclui = QStringLiteral("delete from estoque where empresa='LOJA' and codigo='A'");
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "excluido durante" : "excluido antes");
    semDocumentos();
    if (valor("select count(*) from estoque where codigo='A' and empresa='LOJA'") == "0")
      produtoEm("LOJA", "A", 10, "precocusto=6,customedio=0");
    p.executa("update estoque set precocusto=1,customedio=4 where empresa='FILIAL' and codigo='A'");
    p.executa("update estoque set precocusto=1,customedio=1 where empresa='FILIAL' and codigo='G'");
    const QString recno = documento("VN-1", "1");
    const transfmov::PedidoTransferencia t = pedido("Venda", recno);
    ASSERT_TRUE(transfmov::ChecaProdutosEGrades(a, t, "Tam", "Cor").Vazio());
    if (!durante) p.executa(exclui);
    transfmov::ResultadoTransferencia r;
    {
      AntesDoComando meio(
          [&](const QString& Sql) { return durante && Sql.startsWith("select precocusto,customedio from estoque"); },
          [&] { e.B.executa(exclui); });
      r = transfmov::Transfere(a, t, "Tam", "Cor");
      EXPECT_EQ(meio.disparou(), durante);
    }
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                    "empresa='FILIAL' and codigo='A'"),
              "1/4");
    EXPECT_EQ(valor("select concat(cast(precocusto as double),'/',cast(customedio as double)) from estoque where "
                    "empresa='FILIAL' and codigo='G'"),
              "8/7");
    EXPECT_EQ(valor("select cast(sum(qtde) as double) from vendadet where empresa='FILIAL' and numero='" + r.Numero +
                    "' and codigo='A'"),
              "2");
  }
}

// 12 deletes a product of a company the copies move after a0's window checked
// it, just before a0's posting: the transfer is refused naming the product and
// the company, nothing written, where its line was written with no balance
// moved and the transfer told a success.
TEST_F(TransferenciaTest, ProdutoExcluidoEmOutraEstacaoRecusaATransferencia) {
  struct Caso {
    const char *tipo, *numero, *tipoCodigo, *empresa, *codigo;
  } casos[] = {
      {"Venda", "VN-1", "1", "FILIAL", "A"},   // the entry's company
      {"Compra", "CP-1", "2", "LOJA", "A"},    // the exit's company of a purchase
      {"Compra", "CP-1", "2", "FILIAL", "G"},  // the entry's company of a purchase
  };
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.empresa + " " + c.codigo);
    semDocumentos();
    for (const char* empresa : {"LOJA", "FILIAL"})
      if (valor(QStringLiteral("select count(*) from estoque where codigo='A' and empresa='%1'").arg(empresa)) == "0")
        produtoEm(QString::fromLatin1(empresa), "A", 0);
    const QString recno = documento(c.numero, c.tipoCodigo);
    const transfmov::PedidoTransferencia t = pedido(c.tipo, recno);
    ASSERT_TRUE(transfmov::ChecaProdutosEGrades(a, t, "Tam", "Cor").Vazio());
    const QString vendas = valor("select count(*) from venda"), itens = valor("select count(*) from vendadet");
    transfmov::ResultadoTransferencia r;
    {
      AntesDoComando meio([](const QString& Sql) { return Sql.contains("from venda where recno=:r"); },
                          [&] {
                            e.B.executa(QStringLiteral("delete from estoque where empresa='%1' and codigo='%2'")
                                            .arg(c.empresa, c.codigo));
                          });
      r = transfmov::Transfere(a, t, "Tam", "Cor");
      EXPECT_TRUE(meio.disparou());
    }
    EXPECT_TRUE(r.Numero.isEmpty());
    EXPECT_EQ(r.Erro, QStringLiteral("ana, o produto [%1] foi excluído da empresa [%2] em outra estação: nada foi "
                                     "gravado !!!")
                          .arg(c.codigo, c.empresa));
    EXPECT_EQ(valor("select count(*) from venda"), vendas);
    EXPECT_EQ(valor("select count(*) from vendadet"), itens);
    EXPECT_EQ(valor("select coalesce(placa,'') from venda where recno=" + recno), "");
  }
}

// 12 deletes a grid cell of the destination's product (FILIAL's G M/AZUL) as
// the product register does, the cell and its grid rows held until it
// commits, while a0's transfer posts its grid rows: a0 waits for it and is
// refused naming the cell, nothing written, where its grid row went onto the cell 12 deleted and the transfer
// was told a success.
// 12 deletes the customer or the supplier the copies are written for after
// a0's window checked them: just before a0's posting, or while it runs (12's
// delete not yet committed, a0 waiting for the row). The transfer is refused
// with the window's own message and nothing is written, where the copy was
// stored naming someone the registers no longer hold and told a success.
TEST_F(TransferenciaTest, CadastroExcluidoEmOutraEstacaoRecusaATransferencia) {
  struct Caso {
    const char *tipo, *numero, *tipoCodigo, *tabela, *nome, *erro;
  } casos[] = {
      {"Venda", "VN-1", "1", "cliente", "CLIENTE DESTINO", "ana cliente destino não encontrado."},
      {"Compra", "CP-1", "2", "cliente", "CLIENTE DESTINO", "ana cliente destino não encontrado."},
      {"Compra", "CP-1", "2", "fornec", "LOJA FORNECEDOR", "ana Fornecedor destino não encontrado."},
  };
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  for (const Caso& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.tipo) + " " + c.tabela + (durante ? " durante" : " antes"));
      semDocumentos();
      // The destination's customer is one no document names yet, which the
      // register lets another workstation delete.
      for (const auto& [tabela, nome] : {std::pair{"cliente", "CLIENTE DESTINO"}, {"fornec", "LOJA FORNECEDOR"}})
        if (valor(QStringLiteral("select count(*) from %1 where fantasia='%2'").arg(tabela, nome)) == "0")
          p.executa(QStringLiteral("insert into %1 (fantasia) values ('%2')").arg(tabela, nome));
      const QString recno = documento(c.numero, c.tipoCodigo);
      transfmov::PedidoTransferencia t = pedido(c.tipo, recno);
      t.Cliente = "CLIENTE DESTINO";
      ASSERT_TRUE(transfmov::ChecaCampos(a, t).Vazio());
      ASSERT_TRUE(transfmov::ChecaProdutosEGrades(a, t, "Tam", "Cor").Vazio());
      const QStringList antes = contagens();
      const QString exclui =
          QStringLiteral("delete from %1 where fantasia='%2'").arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.nome));
      transfmov::ResultadoTransferencia r;
      if (durante) {
        EXPECT_TRUE(e.B.seguraAteOutraEsperar({exclui}, QStringLiteral("where fantasia="),
                                              [&] { r = transfmov::Transfere(a, t, "Tam", "Cor"); }));
      } else {
        AntesDoComando meio([](const QString& Sql) { return Sql.contains("from venda where recno=:r"); },
                            [&] { e.B.executa(exclui); });
        r = transfmov::Transfere(a, t, "Tam", "Cor");
        EXPECT_TRUE(meio.disparou());
      }
      EXPECT_TRUE(r.Numero.isEmpty());
      EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro));
      EXPECT_EQ(contagens(), antes);
    }
}

TEST_F(TransferenciaTest, CelulaDaGradeExcluidaEmOutraEstacaoRecusaATransferencia) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const QString recno = documento("VN-1", "1");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  ASSERT_TRUE(transfmov::ChecaProdutosEGrades(a, t, "Tam", "Cor").Vazio());
  const QString celula = valor("select g.recno from grade g join estoque e on e.recno=g.id_estoque where "
                               "e.empresa='FILIAL' and g.id_gradedesc1=2");
  const QStringList antes = contagens();
  transfmov::ResultadoTransferencia r;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from grade where recno=" + celula + " for update",
       "select recno from grademovimento where id_grade=" + celula + " limit 1 lock in share mode",
       "delete from grade where recno=" + celula},
      "into grademovimento", [&] { r = transfmov::Transfere(a, t, "Tam", "Cor"); }));
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_EQ(r.Erro, "ana, não foi encontrado a grade referente a  empresa destino [FILIAL] produto [G] Tam [M] Cor "
                    "[AZUL] não será possível continuar com a transferência até ser resolvido esse problema !!!!");
  EXPECT_EQ(contagens().mid(0, 3), antes.mid(0, 3));
  EXPECT_EQ(valor("select count(*) from grademovimento m left join grade g on g.recno=m.id_grade where g.recno is null"),
            "0");
}

TEST_F(TransferenciaTest, FalhaEmCadaComandoNaoDeixaNada) {
  const QString recno = documento("VN-1", "1");
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','A','SER1')");
  const transfmov::PedidoTransferencia t = pedido("Venda", recno);
  const QStringList base = contagens();
  // A failure at each statement in turn, until the run has fewer statements
  // than the one that fails and completes.
  int k = 1;
  for (;; ++k) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == k ? 1146 : 0; });
    const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, t, "Tam", "Cor");
    kv::teste::defineFalhaLancamento({});
    if (!r.Numero.isEmpty()) break;
    EXPECT_FALSE(r.Erro.isEmpty()) << "statement " << k;
    ASSERT_EQ(contagens(), base) << "statement " << k;
  }
  EXPECT_GT(k, 15);
  EXPECT_NE(contagens(), base);
}

TEST_F(TransferenciaTest, ParesDeCfop) {
  p.executa("update configgeral set TrEmpOri1='LOJA',TrEmpDes1='OUTRA',TrNat1='5409',TrEmpOri2='LOJA',"
            "TrEmpDes2='FILIAL',TrNat2='',TrEmpOri3='LOJA',TrEmpDes3='FILIAL',TrNat3='5152',TrEmpOri4='D''AVILA',"
            "TrEmpDes4='LOJA',TrNat4='1152'");
  const QList<transfmov::ParCfop> pares = transfmov::LeParesCfop(p.rede());
  struct Caso {
    const char *origem, *destino, *cfop;
  } casos[] = {{"LOJA", "FILIAL", "5152"}, {"loja", "outra", "5409"}, {"LOJA", "MATRIZ", ""}, {"DAVILA", "LOJA", "1152"}};
  for (const Caso& c : casos)
    EXPECT_EQ(transfmov::CfopDoPar(pares, c.origem, c.destino), QString::fromLatin1(c.cfop)) << c.origem << c.destino;
}

// ---------------------------------------------------------------------------
// Tax and cost composition, import expenses, product prices
// ---------------------------------------------------------------------------

TEST_F(LateraisTest, FigurasDaComposicao) {
  ValoresLinha item{{"total", 200.0}, {"qtde", 10.0}};
  const ValoresLinha cab{{"frete", 50.0}};
  // Freight 50 over a movement of 1,000.00: 1.00 per unit, 2 % of the freight.
  const double rateio = impostomov::RateioPorUnidade(50, 200, 1000, impostomov::UnidadesDoItem(item));
  EXPECT_DOUBLE_EQ(rateio, 1.0);
  item.insert("imp_frete", rateio);
  EXPECT_DOUBLE_EQ(*impostomov::CalculaFiguras(item, cab, 30, 18, true).PerRateio, 2.0);
  // Per stocked unit: 10 boxes of 40 hold 400 units, so the item's 10.00 of
  // freight is 0.025 a unit (and 2 boxes of 12 share theirs over 24, not 12).
  const struct {
    double Qtde, Relacionada, Rateio;
  } unidades[] = {{10, 40, 0.025}, {2, 12, 10.0 / 24}, {1, 12, 10.0 / 12}, {10, 0, 1.0}};
  for (const auto& u : unidades)
    EXPECT_DOUBLE_EQ(impostomov::RateioPorUnidade(
                         50, 200, 1000, impostomov::UnidadesDoItem({{"qtde", u.Qtde}, {"qtderelacionada", u.Relacionada}})),
                     u.Rateio)
        << u.Qtde << " x " << u.Relacionada;
  // Price 30, cost 18, ICMS 18 %: 5.40 of costs, 6.60 of profit, 28.21 %.
  const impostomov::FigurasComposicao f = impostomov::CalculaFiguras({{"icms", 18.0}}, {}, 30, 18, true);
  EXPECT_DOUBLE_EQ(f.Dinheiro.value("RsIcms"), 5.4);
  EXPECT_DOUBLE_EQ(f.TotalImposto, 5.4);
  EXPECT_NEAR(*f.LucroRs, 6.6, 1e-9);
  EXPECT_EQ(QString::number(*f.LucroPer, 'f', 2), "28.21");
  EXPECT_TRUE(f.Mensagem.isEmpty());
  struct Caso {
    const char* nome;
    double T, qtde, C, P;
    bool temLucro;
    const char* mensagem;
  } casos[] = {{"T zero", 0, 10, 18, 30, false, "Impossível calcular lucro pois o movimento não tem total ou o item não tem quantidade..."},
               {"sem quantidade", 1000, 0, 18, 30, false, "Impossível calcular lucro pois o movimento não tem total ou o item não tem quantidade..."},
               {"sem preço de compra", 1000, 10, 0, 30, true, "Impossível calcular lucro pois não tem preço de compra..."},
               {"lucro negativo", 1000, 10, 40, 30, true, "Atenção lucro negativo..."}};
  for (const Caso& c : casos) {
    const double u = c.qtde;
    EXPECT_DOUBLE_EQ(impostomov::RateioPorUnidade(50, 200, c.T, u), c.T == 0 || u == 0 ? 0 : 50 * 200 / c.T / u) << c.nome;
    const impostomov::FigurasComposicao x =
        impostomov::CalculaFiguras({{"icms", 18.0}, {"qtde", u}}, cab, c.P, c.C, c.T != 0 && u != 0);
    EXPECT_EQ(x.LucroRs.has_value(), c.temLucro) << c.nome;
    EXPECT_EQ(x.Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
  }
}

TEST_F(LateraisTest, ComposicaoCarregaGravaEAtualizaPreco) {
  const auto [cab, item] = compraParaComposicao("precocompra=18,precovenda=30,icms=18,pis=1.65");
  std::optional<impostomov::ComposicaoItem> d = impostomov::CarregaComposicao(s, item, cab, 1000);
  ASSERT_TRUE(d);
  // The product's rates came with the item; the freight was shared; the cost written.
  EXPECT_EQ(valor("select concat(cast(icms as double),'/',cast(pis as double),'/',cast(imp_frete as double)) from vendadet"),
            "18/1.65/1");
  const double custos = d->Figuras().TotalImposto;
  EXPECT_DOUBLE_EQ(custos, 5.4 + 0.495 + 1);
  EXPECT_EQ(valor("select cast(precocusto as double) from estoque"), QString::number(18 + custos));
  // An item with rates of its own keeps them.
  d->Item.insert("icms", 12.0);
  impostomov::GravaComposicao(s, *d);
  EXPECT_EQ(valor("select cast(icms as double) from vendadet"), "12");
  std::optional<impostomov::ComposicaoItem> e = impostomov::CarregaComposicao(s, item, cab, 1000);
  EXPECT_DOUBLE_EQ(e->Item.value("icms").toDouble(), 12);
  // The new price: refused at 0, written with the cost otherwise.
  EXPECT_FALSE(impostomov::AtualizaPreco(s, *e, 0).isEmpty());
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque"), "30");
  EXPECT_TRUE(impostomov::AtualizaPreco(s, *e, 35).isEmpty());
  EXPECT_EQ(valor("select concat(cast(precovenda as double),'/',cast(precocusto as double)) from estoque"),
            "35/" + QString::number(18 + e->Figuras().TotalImposto));
  // T = 0: nothing shared, no profit, no failure.
  std::optional<impostomov::ComposicaoItem> z = impostomov::CarregaComposicao(s, item, cab, 0);
  ASSERT_TRUE(z);
  EXPECT_FALSE(z->Figuras().LucroRs);
  EXPECT_EQ(valor("select cast(imp_frete as double) from vendadet"), "0");
}

// A line that does not count in the purchase (removed, or given back in an
// exchange) is not what the product cost: the window opened on it, saved or
// given a new price leaves the cost the counting line set (26,00) as it was,
// where it wrote the purchase price and the line's own taxes (18,00 + 5,40) and
// the product's cost fell below what it landed at.
TEST_F(LateraisTest, ComposicaoDeLinhaQueNaoContaDeixaOCusto) {
  produtoEm("LOJA", "A", 0, "precocompra=18,precovenda=30,icms=18,precocusto=26");
  const QString cab = insere("venda", "empresa,numero,tipo,frete,data", "('LOJA','CP-1','2',50,'2026-01-01')");
  insere("vendadet", "empresa,numero,codigo,descricao,qtde,total,tipo,precovenda",
         "('LOJA','CP-1','A','Produto A',10,200,'2',20)");
  const struct {
    const char *caso, *tipo, *detalhada;
  } casos[] = {{"removida", "R", "Produto A"}, {"devolvida na troca", "X", "Produto A"},
               {"marcada como troca", "2", "[Troca] Produto A"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("update estoque set precocusto=26,precovenda=30");
    const QString item = insere("vendadet", "empresa,numero,codigo,descricao,detalhada,qtde,total,tipo,precovenda",
                                QString("('LOJA','CP-1','A','Produto A','%1',10,200,'%2',20)").arg(c.detalhada, c.tipo));
    std::optional<impostomov::ComposicaoItem> d = impostomov::CarregaComposicao(s, item, cab, 200);
    ASSERT_TRUE(d);
    EXPECT_EQ(valor("select cast(precocusto as double) from estoque"), "26");
    d->Item.insert("icms", 12.0);
    impostomov::GravaComposicao(s, *d);
    EXPECT_EQ(valor("select cast(icms as double) from vendadet where recno=" + item), "12");
    EXPECT_EQ(valor("select cast(precocusto as double) from estoque"), "26");
    // A new sale price typed on it is written; the cost stays.
    EXPECT_TRUE(impostomov::AtualizaPreco(s, *d, 35).isEmpty());
    EXPECT_EQ(valor("select concat(cast(precovenda as double),'/',cast(precocusto as double)) from estoque"), "35/26");
  }
}

// The cost window opened at a0 on 10 units of 200,00 (freight 1,00 a unit);
// 12 takes the item to 20 units of 400,00 (before a0 saves, or while a0's save
// waits for the item): a0's save and new price are refused naming what is
// stored, nothing written, where the product's cost took the freight of 10
// units (1,00 where 20 units bear 0,50 each). So too when 12 changes an expense
// of the header the shares were worked out on (the cost took the old share). A
// change of another column at 12 leaves the save alone.
TEST_F(LateraisTest, ComposicaoDeItemAlteradoEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const QString recusa = ", o ítem foi alterado em outra estação depois que a janela o leu (quantidade 20, total "
                         "400,00), os custos rateados sobre ele ficariam errados, nada foi gravado !!!";
  const QString despesas = ", as despesas do movimento foram alteradas em outra estação depois que a janela as leu, "
                           "os custos rateados sobre o ítem ficariam errados, nada foi gravado !!!";
  const struct {
    const char* Caso;
    const char* Outra;  // what 12 writes
    bool Durante, Preco;  // 12 writes while a0's save waits; a0 writes a new price
    QString Recusa, Gravado;  // the item's rate, the product's sale and cost prices
    bool NoCabecalho = false;  // 12 writes on the header
  } casos[] = {
      {"quantidade antes", "qtde=20,total=400", false, false, recusa, "18/30/24.4"},
      {"quantidade durante", "qtde=20,total=400", true, false, recusa, "18/30/24.4"},
      {"relacionada antes", "qtderelacionada=2", false, false,
       ", o ítem foi alterado em outra estação depois que a janela o leu (quantidade 10, total 200,00), os custos "
       "rateados sobre ele ficariam errados, nada foi gravado !!!",
       "18/30/24.4"},
      {"preço com quantidade", "qtde=20,total=400", false, true, recusa, "18/30/24.4"},
      {"outra coluna", "vendedor='JOAO'", false, false, "", "12/30/" + QString::number(18 + 3.6 + 1)},
      {"frete do cabeçalho", "frete=100", false, false, despesas, "18/30/24.4", true},
      {"preço com frete do cabeçalho", "frete=100", false, true, despesas, "18/30/24.4", true},
      {"seguro do cabeçalho", "imp_seguro=7", false, false, despesas, "18/30/24.4", true},
      {"outra coluna do cabeçalho", "observacao='CONFERIDO'", false, false, "",
       "12/30/" + QString::number(18 + 3.6 + 1), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "estoque"}) p.executa(QString("delete from ") + t);
    const auto [cab, item] = compraParaComposicao("precocompra=18,precovenda=30,icms=18");
    std::optional<impostomov::ComposicaoItem> d = impostomov::CarregaComposicao(a, item, cab, 1000);
    ASSERT_TRUE(d);
    ASSERT_EQ(valor("select cast(precocusto as double) from estoque"), "24.4");
    d->Item.insert("icms", 12.0);
    const QString outra = QString(c.NoCabecalho ? "update venda set " : "update vendadet set ") +
                          QString::fromLatin1(c.Outra) + " where recno=" + (c.NoCabecalho ? cab : item);
    const auto grava = [&] {
      return c.Preco ? impostomov::AtualizaPreco(a, *d, 35) : impostomov::GravaComposicao(a, *d);
    };
    QString recusou;
    if (c.Durante)
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from vendadet where recno=" + item + " for update", outra},
                                            "for update", [&] { recusou = grava(); }));
    else {
      e.B.executa(outra);
      recusou = grava();
    }
    EXPECT_EQ(recusou, c.Recusa);
    EXPECT_EQ(valor("select concat(cast(v.icms as double),'/',cast(e.precovenda as double),'/',"
                    "cast(e.precocusto as double)) from vendadet v join estoque e on e.codigo=v.codigo"),
              c.Gravado);
  }
}

// 12 changes the header's freight while a0 opens the cost window: a0 waits for
// it and works the shares out on the freight stored, where it read the old
// freight and its own post then refused the opening.
TEST_F(LateraisTest, ComposicaoAbertaDuranteDespesaDoCabecalhoDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const auto [cab, item] = compraParaComposicao("precocompra=18,precovenda=30,icms=18");
  std::optional<impostomov::ComposicaoItem> d;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update venda set frete=100 where recno=" + cab}, "lock in share mode",
                                        [&] { EXPECT_NO_THROW(d = impostomov::CarregaComposicao(a, item, cab, 1000)); }));
  ASSERT_TRUE(d);
  EXPECT_EQ(valor("select cast(precocusto as double) from estoque"), "25.4");
  EXPECT_EQ(impostomov::GravaComposicao(a, *d), "");
}

// A new price tried at a0 while 12 saves the same item's window (its item held,
// then the product's cost written): a0 waits for the item before it takes the
// product, so both end at the first go, where a0 held the product and waited
// for the item while 12 waited for the product, and the server threw one out.
TEST_F(LateraisTest, ComposicaoPrecoEGravacaoDeOutraEstacaoSeguramNaMesmaOrdem) {
  DuasEstacoes e(p.amb);
  EXPECT_EQ(precoEnquantoOutraSegura(e, {"select recno from vendadet where recno={item} for update"},
                                     "from vendadet where recno", {"update estoque set precocusto=24.4 where recno={produto}"}),
            "");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque"), "35");
}

// A new price tried at a0 while 12 saves the purchase's freight (the header
// held, then the products' costs worked out again): a0 waits for the header
// before it takes the product, and is refused as the freight changed, nothing
// written, where a0 held the product and waited for the header while 12 waited
// for the product, and the server threw one out.
TEST_F(LateraisTest, ComposicaoPrecoEFreteDeOutraEstacaoSeguramNaMesmaOrdem) {
  DuasEstacoes e(p.amb);
  EXPECT_EQ(precoEnquantoOutraSegura(
                e, {"select recno from venda where recno={cab} for update", "update venda set frete=100 where recno={cab}"},
                "lock in share mode", {"update estoque set precocusto=25.4 where recno={produto}"}),
            ", as despesas do movimento foram alteradas em outra estação depois que a janela as leu, os custos rateados "
            "sobre o ítem ficariam errados, nada foi gravado !!!");
  EXPECT_EQ(valor("select concat(cast(precovenda as double),'/',cast(precocusto as double)) from estoque"), "30/25.4");
}

TEST_F(LateraisTest, DespesasDeImportacaoAuditadas) {
  p.executa("insert into venda (empresa,numero,tipo,imp_seguro) values ('LOJA','CP-1','2',3)");
  const QString recno = valor("select max(recno) from venda");
  const QString logs = "select count(*) from " + valor("select table_name from information_schema.tables where "
                                                       "table_schema=database() and table_name like 'log%' order by "
                                                       "table_name desc limit 1");
  const ValoresLinha antes = importacaomov::LeDespesas(s, recno);
  ValoresLinha depois = antes;
  EXPECT_EQ(importacaomov::GravaDespesas(s, recno, antes, depois), 0);
  depois.insert("imp_seguro", 4.5);
  depois.insert("imp_ext08", 1.0);
  depois.insert("cliente", "OUTRO");  // not an expense: never written here
  EXPECT_EQ(importacaomov::GravaDespesas(s, recno, antes, depois), 2);
  EXPECT_EQ(valor("select concat(cast(imp_seguro as double),'/',cast(imp_ext08 as double),'/',coalesce(cliente,'')) from venda"),
            "4.5/1/");
  // Captions: the setting's text, hidden when blank, fixed without a setting.
  const QHash<QString, QString> sped{{"lb_seguro", "Seguro intl"}, {"lb_li", " "}};
  EXPECT_EQ(importacaomov::LegendaDoRotulo(sped, "Lb_Seguro", "% Seguro"), "Seguro intl");
  EXPECT_EQ(importacaomov::LegendaDoRotulo(sped, "Lb_Li", "% LI"), "");
  EXPECT_EQ(importacaomov::LegendaDoRotulo(sped, "", "Importação"), "Importação");
}

TEST_F(LateraisTest, PaineisDePrecoPorDireitoEOpcao) {
  SessaoMovimento m;
  m.Base = s;
  m.Base.Config.SimboloMoeda = "R$";
  m.Base.Config.NomePrecoRevenda = "Atacado";
  struct Caso {
    const char* nome;
    bool venda, revenda, promocao, promRevenda;
    QStringList direitos;
    const char *visiveis, *foco;
  } casos[] = {
      {"nenhum visivel", false, false, false, false, {}, "", ""},
      {"so promocao revenda", false, false, false, true, {"movimentoescolherprecopromocaorevenda"}, "DbPromocaoRevenda", ""},
      {"revenda sem direito", true, true, false, false, {}, "DbVenda", "DbVenda"},
      {"revenda e promocao", false, true, true, false,
       {"movimentoescolherprecorevenda", "movimentoescolherprecopromocao"}, "DbRevenda,DbPromocao", "DbPromocao"}};
  for (const Caso& c : casos) {
    m.Config.VisivelPrecoVenda = c.venda;
    m.Config.VisivelPrecoRevenda = c.revenda;
    m.Config.VisivelPrecoPromocao = c.promocao;
    m.Config.VisivelPrecoPromocaoRevenda = c.promRevenda;
    m.Base.Config.ListaDireitos = c.direitos;
    const QList<precoestoque::PainelPreco> ps = precoestoque::PaineisPreco(m);
    QStringList v;
    for (const auto& x : ps)
      if (x.Visivel) v << x.Edit;
    EXPECT_EQ(v.join(','), QString::fromLatin1(c.visiveis)) << c.nome;
    EXPECT_EQ(precoestoque::FocoInicial(ps), QString::fromLatin1(c.foco)) << c.nome;
    EXPECT_EQ(ps[0].Legenda, "   R$ Venda");
    EXPECT_EQ(ps[1].Legenda, "   Atacado");
  }
  produtoEm("LOJA", "A", 0, "precorevenda=12");
  const ValoresLinha antes = precoestoque::LePrecos(m, "LOJA", "A");
  EXPECT_EQ(precoestoque::GravaPrecos(m, antes, antes), 0);
  ValoresLinha depois = antes;
  depois.insert("precopromocao", 8.5);
  depois.insert("saldo", 99.0);  // not a price
  EXPECT_EQ(precoestoque::GravaPrecos(m, antes, depois), 1);
  EXPECT_EQ(valor("select concat(cast(precovenda as double),'/',cast(precorevenda as double),'/',"
                  "cast(precopromocao as double),'/',cast(saldo as double)) from estoque"),
            "10/12/8.5/0");
}

// ---------------------------------------------------------------------------
// PIS/COFINS detail
// ---------------------------------------------------------------------------

TEST_F(LateraisTest, CodigoPisCofinsEscolheOTipo) {
  p.executa("insert into tribpiscofins (codigo,descricao,isento,valorpis,aliquotapis,valorcofins,aliquotacofins) values "
            "('01','Tributavel','N',0,1.65,0,7.6),('03','Por unidade','N',0.12,1.65,0.5,7.6),"
            "('07','Isenta','S',0,0,0,0)");
  const ValoresLinha item{{"qtde", 4.0}, {"total", 100.0}};
  struct Caso {
    const char* codigo;
    bool cofins;
    const char *tipo;
    double base, aliquota, unidade, total;
  } casos[] = {{"01", false, "Percentual", 100, 1.65, 0, 1.65},
               {"01", true, "Percentual", 100, 7.6, 0, 7.6},
               {"03", false, "Em Valor", 0, -1, 0.12, 0.48},
               {"03", true, "Em Valor", 0, 0, 0.5, 2},
               {"07", false, "", -1, 0, -1, 0}};
  for (const Caso& c : casos) {
    const piscofinsmov::ColunasTributo& col = c.cofins ? piscofinsmov::ColunasCofins() : piscofinsmov::ColunasPis();
    const piscofinsmov::CodigoPisCofins cod = piscofinsmov::LeCodigo(p.rede(), c.codigo, c.cofins, "LOJA");
    ASSERT_TRUE(cod.Achou);
    const ValoresLinha v = piscofinsmov::AplicaCodigo(cod, item, col, c.cofins).Campos;
    const auto n = [&](const char* k) { return v.contains(k) ? v.value(k).toDouble() : -1; };
    EXPECT_EQ(v.value(col.Tipo).toString(), QString::fromLatin1(c.tipo)) << c.codigo << c.cofins;
    EXPECT_DOUBLE_EQ(n(col.Base), c.base) << c.codigo << c.cofins;
    EXPECT_DOUBLE_EQ(n(col.Aliquota), c.aliquota) << c.codigo << c.cofins;
    EXPECT_DOUBLE_EQ(n(col.ValorUnidade), c.unidade) << c.codigo << c.cofins;
    EXPECT_DOUBLE_EQ(n(col.Total), c.total) << c.codigo << c.cofins;
  }
  EXPECT_FALSE(piscofinsmov::LeCodigo(p.rede(), "99", false, "LOJA").Achou);
  // The total at the cent on the exact amount, half a cent up: 0,65 % of 370,00
  // is 2,405 (2,41), 3 % of 9,50 is 0,285 (0,29), 0,011 by 5 units is 0,055
  // (0,06) and 0,0125 by 2 units 0,025 (0,03); in double the first three
  // products fall just below the half cent.
  struct Arredonda {
    double valor, aliquota, qtde, total, esperado;
  } arredondas[] = {{0, 0.65, 1, 370, 2.41}, {0, 3, 1, 9.5, 0.29}, {0.011, 0, 5, 0, 0.06}, {0.0125, 0, 2, 0, 0.03}};
  for (const Arredonda& a : arredondas) {
    piscofinsmov::CodigoPisCofins cod;
    cod.Achou = true;
    cod.Valor = a.valor;
    cod.Aliquota = a.aliquota;
    const ValoresLinha linha{{"qtde", a.qtde}, {"total", a.total}};
    const ValoresLinha v = piscofinsmov::AplicaCodigo(cod, linha, piscofinsmov::ColunasPis(), false).Campos;
    EXPECT_DOUBLE_EQ(v.value("pisvpis").toDouble(), a.esperado) << a.valor << " " << a.aliquota << " " << a.total;
  }
  // The kind rules.
  const ValoresLinha semBase{{"total", 80.0}, {"pisvbc", 0.0}};
  EXPECT_DOUBLE_EQ(piscofinsmov::RegraTipo("Percentual", semBase, piscofinsmov::ColunasPis(), false).Campos.value("pisvbc").toDouble(), 80);
  const piscofinsmov::EstadoGrupo isento = piscofinsmov::RegraTipo("Isento", semBase, piscofinsmov::ColunasPis(), false);
  EXPECT_FALSE(isento.Total || isento.Base || isento.Tipo);
  EXPECT_TRUE(piscofinsmov::RegraTipo("Em Valor", semBase, piscofinsmov::ColunasCofins(), true).Tipo);
}

// A code typed in the detail takes the row of the item's company, else the
// first row of the code: another store's row of the same code, written first,
// gave a store under another regime its rates (0,65 % where it pays 1,65 %).
TEST_F(LateraisTest, CodigoPisCofinsDaEmpresaDoItem) {
  p.executa("insert into tribpiscofins (empresa,codigo,descricao,valorpis,aliquotapis,valorcofins,aliquotacofins) "
            "values ('MATRIZ','01','Cumulativo',0,0.65,0,3),('LOJA','01','Não cumulativo',0,1.65,0,7.6),"
            "('MATRIZ','03','Por unidade',0.1,0,0.2,0)");
  const ValoresLinha item{{"qtde", 2.0}, {"total", 100.0}};
  const struct {
    const char *empresa, *codigo;
    bool cofins;
    const char* descricao;
    double total;
  } casos[] = {{"LOJA", "01", false, "Não cumulativo", 1.65}, {"LOJA", "01", true, "Não cumulativo", 7.6},
               {"MATRIZ", "01", false, "Cumulativo", 0.65},   {"MATRIZ", "01", true, "Cumulativo", 3},
               {"FILIAL", "01", false, "Cumulativo", 0.65},   {"LOJA", "03", true, "Por unidade", 0.4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + " " + c.codigo + (c.cofins ? " cofins" : " pis"));
    const piscofinsmov::ColunasTributo& col = c.cofins ? piscofinsmov::ColunasCofins() : piscofinsmov::ColunasPis();
    const piscofinsmov::CodigoPisCofins cod = piscofinsmov::LeCodigo(p.rede(), c.codigo, c.cofins, c.empresa);
    ASSERT_TRUE(cod.Achou);
    EXPECT_EQ(cod.Descricao, QString::fromUtf8(c.descricao));
    EXPECT_DOUBLE_EQ(piscofinsmov::AplicaCodigo(cod, item, col, c.cofins).Campos.value(col.Total).toDouble(), c.total);
  }
}

TEST_F(LateraisTest, DetalheGravaItemECabecalhoJuntos) {
  p.executa("insert into tribpiscofins (codigo,aliquotapis,aliquotacofins) values ('01',1.65,7.6)");
  p.executa("insert into venda (empresa,numero,tipo,valoricms) values ('LOJA','VN-1','1',10)");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,tipo,piscst,cofcst,valoricms) values "
            "('LOJA','VN-1','A',1,100,'1','01','01',10),('LOJA','VN-1','B',1,50,'1','01','01',5)");
  const QString item = valor("select min(recno) from vendadet");
  std::optional<piscofinsmov::DetalheItem> d = piscofinsmov::CarregaDetalhe(s, item, "1", QString());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Tabelas.Cabecalho, "venda");
  d->Item.insert("valoricms", 12.0);
  d->Item.insert("pisvpis", 1.65);
  EXPECT_TRUE(piscofinsmov::IcmsAlterado(d->ItemLido, d->Item));
  EXPECT_FALSE(piscofinsmov::IcmsAlterado(d->CabecalhoLido, d->Cabecalho));
  EXPECT_TRUE(piscofinsmov::ChecaCodigos(s, *d).Texto.isEmpty());
  // A failure on the header's statement leaves the item as it was too.
  d->Cabecalho.insert("servpis", 3.0);
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("update venda ") ? 1146 : 0; });
  EXPECT_ANY_THROW(piscofinsmov::GravaDetalhe(s, *d, true, false));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select concat(cast(valoricms as double),'/',coalesce(useraltbasereg,'')) from vendadet where recno=" + item), "10/");
  piscofinsmov::GravaDetalhe(s, *d, true, false);
  EXPECT_EQ(linhas("select concat(cast(valoricms as double),'/',coalesce(useraltbasereg,''),'/',cast(coalesce(pisvpis,0) as double)) "
                   "from vendadet order by recno"),
            (QStringList{"12/S/1.65", "5//0"}));
  EXPECT_EQ(valor("select concat(cast(servpis as double),'/',coalesce(useraltbasereg,'')) from venda"), "3/");
  // An unknown code stops the save.
  d->Item.insert("cofcst", "98");
  EXPECT_EQ(piscofinsmov::ChecaCodigos(s, *d).Pagina, "TabCofins");
  EXPECT_EQ(piscofinsmov::TabelasDoTipo("3").Itens, "osdet");
  EXPECT_EQ(piscofinsmov::CabecalhoDosItens("prodthst"), "prodhst");
  // The screen's own item table: a cancelled quotation's item (kind C) is read
  // from osdet with its header in os, not from vendadet by the code.
  insere("os", "empresa,numero,tipo", "('LOJA','OC-1','C')");
  const QString itemOs = insere("osdet", "empresa,numero,codigo,qtde,total,tipo", "('LOJA','OC-1','Z',2,40,'C')");
  std::optional<piscofinsmov::DetalheItem> oc = piscofinsmov::CarregaDetalhe(s, itemOs, "C", QString(), "osdet");
  ASSERT_TRUE(oc);
  EXPECT_EQ(oc->Tabelas.Cabecalho, "os");
  EXPECT_EQ(oc->Item.value("codigo").toString(), "Z");
  EXPECT_EQ(oc->CabecalhoLido.value("numero").toString(), "OC-1");
}

// An item's taxes edited at a0 while its note is still pending: 12 authorises
// (or cancels) the note before a0 saves, or while a0's save waits for the
// header. Where a closed note makes the rows read-only, a0's save is refused
// naming the note and its state, nothing written; where the network does not
// open the ICMS values, a closed note keeps nothing read-only and a0 saves.
TEST_F(LateraisTest, DetalheDeNotaFechadaEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  p.executa("insert into tribpiscofins (codigo,aliquotapis,aliquotacofins) values ('01',1.65,7.6)");
  const QString recusa = "ana, a nota fiscal [000123] deste movimento foi fechada em outra estação depois que a janela "
                         "a leu (%1), os tributos do ítem e da nota ficam como estão, nada foi gravado !!!";
  const struct {
    const char* Caso;
    const char* Estado;
    bool Durante, SoLeitura;
    QString Recusa, Gravado;  // the item's ICMS and PIS as stored
  } casos[] = {
      {"autorizada antes", "Autorizado", false, true, recusa.arg("AUTORIZADO"), "10/1"},
      {"autorizada durante", "Autorizado", true, true, recusa.arg("AUTORIZADO"), "10/1"},
      {"cancelada antes", "Cancelada", false, true, recusa.arg("CANCELADA"), "10/1"},
      {"sem a página do ICMS", "Autorizado", false, false, "", "12/2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "danfe"}) p.executa(QString("delete from ") + t);
    const QString venda = insere("venda", "empresa,numero,tipo,nf,valoricms", "('LOJA','VN-7','1','000123',10)");
    const QString item = insere("vendadet", "empresa,numero,codigo,qtde,total,tipo,piscst,cofcst,valoricms,pisvpis",
                                "('LOJA','VN-7','A',1,100,'1','01','01',10,1)");
    p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values ('LOJA','VN-7','000123','35X','')");
    std::optional<piscofinsmov::DetalheItem> d = piscofinsmov::CarregaDetalhe(a, item, "1", QString());
    ASSERT_TRUE(d);
    ASSERT_FALSE(d->NotaFechada());
    d->FechadaSoLeitura = c.SoLeitura;
    d->Item.insert("valoricms", 12.0);
    d->Item.insert("pisvpis", 2.0);
    const QString fecha =
        QString("update danfe set autorizacao='%1' where numero='VN-7'").arg(QString::fromLatin1(c.Estado));
    EXPECT_EQ(gravaDetalheComOutra(e, a, *d, true, c.Durante,
                                   "select recno from venda where recno=" + venda + " for update", fecha),
              c.Recusa);
    EXPECT_EQ(valor("select concat(cast(valoricms as double),'/',cast(pisvpis as double)) from vendadet"), c.Gravado);
    // The document holds the rows as stored and, refused, the note closed.
    EXPECT_EQ(QString::number(d->Item.value("valoricms").toDouble()) + u'/' +
                  QString::number(d->Item.value("pisvpis").toDouble()),
              c.Gravado);
    EXPECT_EQ(d->NotaFechada(), !c.Recusa.isEmpty());
  }
}

// An item's PIS and COFINS set at a0 on the quantity and total its window read,
// while 12 changes the item's quantity and total (before a0 saves, or while
// a0's save waits for the item): the save is refused naming what is stored,
// nothing written, and a0's window holds the item as stored. A save that
// leaves the PIS and COFINS alone, or a change of another column at 12, goes
// through.
TEST_F(LateraisTest, DetalheDeItemAlteradoEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  p.executa("insert into tribpiscofins (codigo,aliquotapis,aliquotacofins) values ('01',1.65,7.6)");
  const QString recusa = "ana, o ítem foi alterado em outra estação depois que a janela o leu (quantidade 2, total "
                         "200,00), o Pis e o Cofins calculados sobre ele ficariam errados, nada foi gravado !!!";
  const struct {
    const char* Caso;
    const char* Outra;  // what 12 writes
    bool Durante, Pis;  // 12 writes while a0's save waits; a0 sets the PIS
    QString Recusa, Gravado;  // the item's quantity, total, PIS base and PIS, and its credit code
  } casos[] = {
      {"quantidade antes", "qtde=2,total=200", false, true, recusa, "2/200/0/0/"},
      {"quantidade durante", "qtde=2,total=200", true, true, recusa, "2/200/0/0/"},
      {"só o código de crédito", "qtde=2,total=200", false, false, "", "2/200/0/0/01"},
      {"outra coluna", "vendedor='JOAO'", false, true, "", "1/100/100/1.65/01"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    insere("venda", "empresa,numero,tipo", "('LOJA','VN-8','1')");
    const QString item = insere("vendadet", "empresa,numero,codigo,qtde,total,tipo,cofcst,pisvbc,pisvpis",
                                "('LOJA','VN-8','A',1,100,'1','01',0,0)");
    std::optional<piscofinsmov::DetalheItem> d = piscofinsmov::CarregaDetalhe(a, item, "1", QString());
    ASSERT_TRUE(d);
    d->Item.insert("nat_bc_cred", "01");
    if (c.Pis) {
      d->Item.insert("piscst", "01");
      const piscofinsmov::EstadoGrupo g = piscofinsmov::AplicaCodigo(
          piscofinsmov::LeCodigo(p.rede(), "01", false, "LOJA"), d->Item, piscofinsmov::ColunasPis(), false);
      for (auto it = g.Campos.cbegin(); it != g.Campos.cend(); ++it) d->Item.insert(it.key(), it.value());
    }
    const QString outra = "update vendadet set " + QString::fromLatin1(c.Outra) + " where recno=" + item;
    EXPECT_EQ(gravaDetalheComOutra(e, a, *d, false, c.Durante,
                                   "select recno from vendadet where recno=" + item + " for update", outra),
              c.Recusa);
    const QString gravado = "concat_ws('/',cast(qtde as double),cast(total as double),cast(pisvbc as double),"
                            "cast(pisvpis as double),coalesce(nat_bc_cred,''))";
    EXPECT_EQ(valor("select " + gravado + " from vendadet"), c.Gravado);
    if (!c.Recusa.isEmpty()) {
      EXPECT_DOUBLE_EQ(d->Item.value("total").toDouble(), 200);
      EXPECT_DOUBLE_EQ(d->Item.value("pisvpis").toDouble(), 0);
    }
  }
}

// The side windows on two workstations: a0 reads the row, 12 changes a column
// a0 leaves alone and one a0 changes too, then a0 saves. 12's column stays,
// a0's value is written over 12's in the other, and a0 is told which; a row
// 12 deleted meanwhile is no save.
TEST_F(LateraisTest, JanelasLateraisEmDuasEstacoes) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  SessaoMovimento m;
  m.Base = a;
  p.executa("insert into tribpiscofins (codigo,aliquotapis,aliquotacofins) values ('01',1.65,7.6)");
  produtoEm("LOJA", "A", 0, "precorevenda=12,precopromocao=6");
  const QString venda = insere("venda", "empresa,numero,tipo,imp_seguro,imp_ext08", "('LOJA','CP-1','2',3,1)");
  const QString item = insere("vendadet", "empresa,numero,codigo,qtde,total,tipo,piscst,cofcst,valoricms,pisvpis",
                              "('LOJA','CP-1','A',1,100,'2','01','01',10,1)");
  std::optional<piscofinsmov::DetalheItem> detalhe;
  struct Caso {
    const char* Nome;
    QString Tabela, Recno;
    std::function<int()> Grava;  // a0 reads, 12 writes, a0 saves its change
    QString Conferido, Lidas;    // the columns read back
    QString Conflito;            // the line of the notice
  };
  const QList<Caso> casos{
      {"preços", "estoque", valor("select recno from estoque where codigo='A'"),
       [&] {
         const ValoresLinha antes = precoestoque::LePrecos(m, "LOJA", "A");
         ValoresLinha depois = antes;
         depois.insert("precopromocao", 8.5);
         e.B.executa("update estoque set precorevenda=13,precopromocao=7 where codigo='A'");
         return precoestoque::GravaPrecos(m, antes, depois);
       },
       "13/8.5", "concat(cast(precorevenda as double),'/',cast(precopromocao as double))",
       "campo [precopromocao]: era [6,00], a outra estação gravou [7,00], ficou [8,50]"},
      {"despesas de importação", "venda", venda,
       [&] {
         const ValoresLinha antes = importacaomov::LeDespesas(a, venda);
         ValoresLinha depois = antes;
         depois.insert("imp_seguro", 4.5);
         e.B.executa("update venda set imp_seguro=5,imp_ext08=2 where recno=" + venda);
         return importacaomov::GravaDespesas(a, venda, antes, depois);
       },
       "4.5/2", "concat(cast(imp_seguro as double),'/',cast(imp_ext08 as double))",
       "campo [imp_seguro]: era [3,00], a outra estação gravou [5,00], ficou [4,50]"},
      {"PIS/COFINS do item", "vendadet", item,
       [&] {
         detalhe = piscofinsmov::CarregaDetalhe(a, item, "2", QString());
         if (!detalhe) throw EDatabaseError("sem item");
         detalhe->Item.insert("valoricms", 12.0);
         e.B.executa("update vendadet set valoricms=11,pisvpis=2 where recno=" + item);
         piscofinsmov::GravaDetalhe(a, *detalhe, false, false);
         return 1;
       },
       "12/2", "concat(cast(valoricms as double),'/',cast(pisvpis as double))",
       "campo [valoricms]: era [10,00], a outra estação gravou [11,00], ficou [12,00]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    p.roteiro.limpa();
    EXPECT_GT(c.Grava(), 0);
    EXPECT_EQ(valor("select " + c.Lidas + " from " + c.Tabela + " where recno=" + c.Recno), c.Conferido);
    const QString registro = PrimeiraMaiuscula(c.Tabela) + " (Registro=" + c.Recno + ")";
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{"ana, outra estação alterou " + registro +
                          " enquanto você o editava; ficou gravado o que você digitou:\r\n" + c.Conflito +
                          "\r\nConfira o registro !!!"});
  }
  // Nothing changed by 12 in a0's column: written, nothing told.
  p.roteiro.limpa();
  {
    const ValoresLinha antes = importacaomov::LeDespesas(a, venda);
    ValoresLinha depois = antes;
    depois.insert("imp_seguro", 6.0);
    e.B.executa("update venda set imp_ext08=3 where recno=" + venda);
    EXPECT_EQ(importacaomov::GravaDespesas(a, venda, antes, depois), 1);
  }
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(valor("select concat(cast(imp_seguro as double),'/',cast(imp_ext08 as double)) from venda"), "6/3");
  // A row 12 deleted after a0 read it: the save fails, it is not taken for done.
  const ValoresLinha antes = importacaomov::LeDespesas(a, venda);
  ValoresLinha depois = antes;
  depois.insert("imp_seguro", 9.0);
  e.B.executa("delete from venda where recno=" + venda);
  EXPECT_THROW(importacaomov::GravaDespesas(a, venda, antes, depois), EDatabaseError);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

// ---------------------------------------------------------------------------
// Merge into one pre-order
// ---------------------------------------------------------------------------

class UniaoTest : public LateraisTest {
protected:
  void SetUp() override {
    LateraisTest::SetUp();
    p.amb.executa(QStringLiteral("create table if not exists %1 (recno int auto_increment primary key, empresa varchar(15), "
                                 "numero varchar(20), maquina varchar(2), data date, total double, descontototal double, "
                                 "nf varchar(25), cupomfiscal varchar(10))")
                      .arg(tabelaTmp()));
    p.amb.executa("delete from " + tabelaTmp());
    p.executa("insert into cliente (fantasia) values ('JOSE'),('MARIA')");
    p.executa("insert into vendedor (id_vendedor,nome) values (7,'ANA VENDEDORA')");
  }
  QString tabelaTmp() const { return p.amb.bancoTmp() + "." + s.TabelaMaquina("tempvenda"); }
  // A sale of LOJA with items "codigo:qtde:preco[:tipo[:vldesconto]]".
  void venda(const QString& numero, const QString& cliente, const QString& data, const QStringList& itens,
             double desconto = 0, const QString& cupom = QString()) {
    double total = 0;
    for (const QString& i : itens) {
      const QStringList c = i.split(':');
      const double t = c[1].toDouble() * c[2].toDouble() - c.value(4).toDouble();
      if (c.value(3, "1") != "R") total += t;
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total,"
                               "tipo,vldesconto,vlacrescimo) values ('LOJA','%1','%2','Produto %2','det %2',%3,%4,%5,'%6',%7,0)")
                    .arg(numero, c[0], c[1], c[2])
                    .arg(t)
                    .arg(c.value(3, "1"))
                    .arg(c.value(4, "0")));
    }
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,total,descontototal,cupomfiscal) values "
                             "('LOJA','%1','1','%2','%3',%4,%5,'%6')")
                  .arg(numero, cliente, data)
                  .arg(total - desconto)
                  .arg(desconto)
                  .arg(cupom));
  }
  unirvenda::FiltroUniao filtro(bool cupom = false) const {
    unirvenda::FiltroUniao f;
    f.Cliente = "JOSE";
    f.Empresa = "LOJA";
    f.Inicio = QDate(2026, 1, 1);
    f.Fim = QDate(2026, 1, 31);
    f.SoComCupom = cupom;
    return f;
  }
  QStringList itensPrePedido(const QString& numero) const {
    return linhas("select concat_ws('|',codigo,cast(qtde as double),cast(precovenda as double),cast(total as double),"
                  "cast(coalesce(vldesconto,0) as double),cast(round(coalesce(desconto,0),4) as double),tipo,detalhada) from vendadet where numero='" +
                  numero + "' order by recno");
  }
};

TEST_F(UniaoTest, VendasUnidasEmUmPrePedido) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:2:10", "B:1:7:R"}, 3, "123");
  venda("VN-2", "JOSE", "2026-01-12", {"A:2:10", "C:1:5:1:1", "C:1:5:1:1"});
  venda("VN-3", "JOSE", "2026-01-13", {"A:1:11"});
  venda("VN-4", "MARIA", "2026-01-13", {"A:1:10"});
  venda("VN-5", "JOSE", "2026-02-13", {"A:1:10"});
  EXPECT_EQ(unirvenda::CapturaUniao(s, filtro()), 3);
  const QList<unirvenda::Capturado> c = unirvenda::Capturados(s);
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(double(c[0].Desconto), 3.0);  // the header discount comes along
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", true);
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_TRUE(r.Numero.startsWith("PP-"));
  EXPECT_EQ(itensPrePedido(r.Numero),
            (QStringList{"A|4|10|40|0|0|D|det A  Cupom Fiscal = 123", "B|1|7|7|0|0|R|det B  Cupom Fiscal = 123",
                         "C|2|5|8|2|20|D|det C", "A|1|11|11|0|0|D|det A"}));
  // The sales already took the stock out: no item of the pre-order is of a kind
  // a recount takes out again.
  EXPECT_EQ(conta("vendadet where numero='" + r.Numero + "' and locate(tipo,'" + TiposSaidaEstoque + "')>0"), 0);
  // "R" items stay out of the total; the discounts of the sales come off it.
  EXPECT_EQ(valor("select concat_ws('|',tipo,cliente,vendedor,operador,cast(total as double),cast(descontototal as double)) "
                  "from venda where numero='" + r.Numero + "'"),
            "D|JOSE|ANA VENDEDORA|ana|56|3");
  // The sources are untouched and the work table is emptied.
  EXPECT_EQ(conta("vendadet where numero like 'VN-%'"), 8);
  EXPECT_TRUE(unirvenda::Capturados(s).isEmpty());
}

// The sales' header surcharges come into the pre-order with their discounts:
// sales of 20 less 3 plus 5 and of 7 plus 2 make a pre-order of 31, where the
// surcharges were left behind and the invoice charged 24.
TEST_F(UniaoTest, AcrescimoDasVendasEntraNoPrePedido) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"}, 3);
  venda("VN-2", "JOSE", "2026-01-12", {"B:1:7"});
  p.executa("update venda set acrescimototal=if(numero='VN-1',5,2),total=total+acrescimototal");
  ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", false);
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),cast(descontototal as double),cast(acrescimototal as "
                  "double)) from venda where numero='" + r.Numero + "'"),
            "31|3|7");
}

// The pre-order's lines state their PIS and COFINS (its NF-e went out without
// them): each copied line its own, a joined line those of all its units (1,65 %
// and 7,6 % of 30,00 are 0,50 and 2,28, where the first sale's 20,00 gave 0,33).
TEST_F(UniaoTest, PisCofinsDasLinhasDoPrePedido) {
  p.executa("delete from tribpiscofins");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,isento) values "
            "('LOJA','01',1.65,7.6,'N')");
  produtoEm("LOJA", "A", 10, "piscst='01',cofcst='01'");
  produtoEm("LOJA", "B", 10, "piscst='01',cofcst='01'");
  for (const bool juntar : {false, true}) {
    SCOPED_TRACE(juntar ? "juntando" : "sem juntar");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    venda("VN-1", "JOSE", "2026-01-10", {"A:2:10", "B:1:7"});
    venda("VN-2", "JOSE", "2026-01-12", {"A:1:10"});
    ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", juntar);
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    const QStringList esperado = juntar ? QStringList{"A|30|01|0.50|01|2.28", "B|7|01|0.12|01|0.53"}
                                        : QStringList{"A|20|01|0.33|01|1.52", "B|7|01|0.12|01|0.53",
                                                      "A|10|01|0.17|01|0.76"};
    EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double),piscst,round(pisvpis,2),cofcst,"
                     "round(cofvcofins,2)) from vendadet where numero='" + r.Numero + "' order by recno"),
              esperado);
  }
}

// A line the customer gave back in an exchange (kind "X", or its detail marked
// "[Troca]") is none of the sale's goods: it comes into the pre-order as a
// removed line, joins no line that counts and stays out of the total, where it
// came in as sold and the invoice charged the goods given back (30 for a sale
// of 20).
TEST_F(UniaoTest, LinhaDevolvidaNaTrocaNaoEntraComoVendida) {
  for (const bool marcada : {false, true})
    for (const bool juntar : {false, true}) {
      SCOPED_TRACE(std::string(marcada ? "[Troca] " : "X ") + (juntar ? "juntando" : "sem juntar"));
      p.executa("delete from venda");
      p.executa("delete from vendadet");
      venda("VN-1", "JOSE", "2026-01-10", {"A:2:10", "A:1:10:X"});
      if (marcada) p.executa("update vendadet set tipo='1',detalhada='[Troca] det A' where tipo='X'");
      p.executa("update venda set total=20 where numero='VN-1'");
      ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 1);
      const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", juntar);
      ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
      EXPECT_EQ(itensPrePedido(r.Numero), (QStringList{"A|2|10|20|0|0|D|det A", marcada ? "A|1|10|10|0|0|R|[Troca] det A"
                                                                                        : "A|1|10|10|0|0|R|det A"}));
      EXPECT_EQ(valor("select cast(total as double) from venda where numero='" + r.Numero + "'"), "20");
    }
}

// Joined lines count in one unit: 3 boxes of 12 of A never add to 3 of A's own
// unit at the same price, and each pre-order line keeps its related quantity;
// two lines of 2,5 halves join as 5 halves.
TEST_F(UniaoTest, JuntaSoNaMesmaUnidadeRelacionada) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:3:10", "B:2.5:4"});
  venda("VN-2", "JOSE", "2026-01-12", {"A:3:10", "B:2.5:4"});
  p.executa("update vendadet set unidade='UN'");
  p.executa("update vendadet set unidade='CX',qtderelacionada=12 where numero='VN-2' and codigo='A'");
  p.executa("update vendadet set unidade='ME',qtderelacionada=0.5 where codigo='B'");
  unirvenda::CapturaUniao(s, filtro());
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", true);
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',codigo,unidade,cast(qtde as double),cast(coalesce(qtderelacionada,0) as "
                   "double),cast(total as double)) from vendadet where numero='" + r.Numero + "' order by recno"),
            (QStringList{"A|UN|3|0|30", "B|ME|5|0.5|20", "A|CX|3|12|30"}));
}

// Joining equal items changes how many rows the pre-order has, never what its
// lines amount to: the IPI and commission of the lines absorbed into a row stay
// in it, for the sales and for the production orders alike.
TEST_F(UniaoTest, JuntarGuardaOIpiEAComissaoDasLinhas) {
  struct Caso {
    unirvenda::ModoUniao Modo;
    const char* Itens;  // the source items' table
  } casos[] = {{unirvenda::ModoUniao::Venda, "vendadet"}, {unirvenda::ModoUniao::Producao, "produtos"}};
  for (const Caso& c : casos) {
    const bool producao = c.Modo == unirvenda::ModoUniao::Producao;
    SCOPED_TRACE(c.Itens);
    for (bool juntar : {false, true}) {
      SCOPED_TRACE(juntar);
      for (const char* t : {"venda", "vendadet", "producao", "produtos"}) p.executa(QString("delete from ") + t);
      if (producao) {
        p.executa("insert into producao (empresa,numero,tipo,cliente,data,total,descontototal) values "
                  "('LOJA','OP-1','Z','JOSE','2026-01-10',20,0),('LOJA','OP-2','Z','JOSE','2026-01-11',30,0)");
        p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
                  "('LOJA','OP-1','A','Produto A',2,10,20),('LOJA','OP-2','A','Produto A',3,10,30)");
      } else {
        venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
        venda("VN-2", "JOSE", "2026-01-12", {"A:3:10"});
      }
      // 10 % of IPI and 5 % of commission on each line: 2 + 3 and 1 + 1,5.
      p.executa(QString("update %1 set ipi=10,vlipi=total/10,comissao=5,vlcomissao=total/20").arg(c.Itens));
      unirvenda::FiltroUniao f = filtro();
      f.Modo = c.Modo;
      ASSERT_EQ(unirvenda::CapturaUniao(s, f), 2);
      const unirvenda::ResultadoUniao r = unirvenda::Une(s, c.Modo, "LOJA", "JOSE", juntar);
      ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
      EXPECT_EQ(conta("vendadet where numero='" + r.Numero + "'"), juntar ? 1 : 2);
      EXPECT_EQ(valor("select concat_ws('|',cast(sum(qtde) as double),cast(sum(total) as double),cast(sum(vlipi) as "
                      "double),cast(sum(vlcomissao) as double)) from vendadet where numero='" + r.Numero + "'"),
                "5|50|5|2.5");
    }
  }
}

// The pre-order's lines carry the PIS and COFINS of their product (1,65 % and
// 7,6 % by rate) as any item written into a document does, joined or not:
// 20,00 and 30,00 of A make 50,00, 0,83 and 3,80. The copied lines had none
// and the invoice stated the default code at 0,00.
TEST_F(UniaoTest, PisCofinsDoPrePedidoSobreOTotalDaLinha) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) "
            "values ('LOJA','01',1.65,7.6,0,0,'N')");
  p.executa("delete from estoque where codigo='A'");
  produtoEm("LOJA", "A", 10, "piscst='01',cofcst='01'");
  for (bool juntar : {false, true}) {
    SCOPED_TRACE(juntar);
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
    venda("VN-2", "JOSE", "2026-01-12", {"A:3:10"});
    ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", juntar);
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(conta("vendadet where numero='" + r.Numero + "'"), juntar ? 1 : 2);
    EXPECT_EQ(valor("select concat_ws('|',group_concat(distinct piscst),cast(sum(pisvbc) as decimal(12,2)),"
                    "cast(sum(pisvpis) as decimal(12,2)),cast(sum(cofvbc) as decimal(12,2)),cast(sum(cofvcofins) "
                    "as decimal(12,2))) from vendadet where numero='" + r.Numero + "'"),
              "01|50.00|0.83|50.00|3.80");
  }
}

// The pre-order's ICMS is worked out over all its lines once they are in, its
// header summing them: the routine was handed the header's record number as if
// it were a line's, so the pre-order's lines kept no ICMS (its header that of
// whichever line had that number) and a line of another document numbered so
// was given one.
TEST_F(UniaoTest, IcmsDoPrePedidoSobreTodasAsLinhas) {
  EmpresasNaBahia(p);
  p.executa("delete from estoque where codigo in ('A','B')");
  produtoEm("LOJA", "A", 10);
  produtoEm("LOJA", "B", 10);
  for (const bool juntar : {false, true}) {
    SCOPED_TRACE(juntar);
    for (const char* t : {"venda", "vendadet"}) p.executa(QString("delete from ") + t);
    venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
    venda("VN-2", "JOSE", "2026-01-12", {"B:3:10"});
    p.executa("update vendadet set icms=18,sittrib='000'");
    const QString numeroCabecalho = juntar ? "6000" : "5000";
    LinhaDeOutroDocumentoNoNumero(p, numeroCabecalho);
    ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", juntar);
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    ConfereIcmsDoDocumento(p, r.Numero, numeroCabecalho, "50|9");
  }
}

TEST_F(UniaoTest, SemJuntarCupomRemovidoENadaEncontrado) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"}, 0, "0");
  venda("VN-2", "JOSE", "2026-01-12", {"A:2:10"}, 0, "77");
  // Only sales with a coupon.
  EXPECT_EQ(unirvenda::CapturaUniao(s, filtro(true)), 1);
  EXPECT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", false);
  EXPECT_EQ(itensPrePedido(r.Numero).size(), 2);
  // A removed row contributes nothing.
  unirvenda::CapturaUniao(s, filtro());
  unirvenda::ExcluiCapturado(s, unirvenda::Capturados(s).first().Recno);
  const unirvenda::ResultadoUniao u = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", true);
  EXPECT_EQ(itensPrePedido(u.Numero), QStringList{"A|2|10|20|0|0|D|det A  Cupom Fiscal = 77"});
  // A period without documents.
  unirvenda::FiltroUniao f = filtro();
  f.Inicio = f.Fim = QDate(2025, 1, 1);
  EXPECT_EQ(unirvenda::CapturaUniao(s, f), 0);
  // The filter's refusals.
  f.Cliente = "NINGUEM";
  EXPECT_EQ(unirvenda::ChecaFiltro(s, f).Texto, "ana, Cliente não encontrado !!!");
  f.Cliente = "JOSE";
  f.Empresa.clear();
  EXPECT_EQ(unirvenda::ChecaFiltro(s, f).Foco, "CbUniaoEmpresa");
}

// A captured sale that another workstation cancelled, converted or changed
// before the merge: the merge is refused naming it, and nothing is written.
TEST_F(UniaoTest, VendaMudadaEmOutraEstacaoDepoisDaCapturaRecusaAUniao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* sql;
    const char* recusa;
  } casos[] = {
      {"cancelada", "update venda set numero='CV-9',tipo='C',placa='VN-2' where numero='VN-2'",
       "ana, o movimento [VN-2] foi cancelado ou convertido em outra estação depois da captura: nada foi unido, "
       "capture os movimentos de novo !!!"},
      {"convertida", "update venda set tipo='6' where numero='VN-2'",
       "ana, o movimento [VN-2] foi cancelado ou convertido em outra estação depois da captura: nada foi unido, "
       "capture os movimentos de novo !!!"},
      {"item a mais", "update venda set total=total+5 where numero='VN-2'",
       "ana, o movimento [VN-2] foi alterado em outra estação depois da captura (total 20,00 capturado, 25,00 agora): "
       "nada foi unido, capture os movimentos de novo !!!"},
      // The sale given to another customer: JOSE's pre-order would bill MARIA's goods.
      {"outro cliente", "update venda set cliente='MARIA' where numero='VN-2'",
       "ana, o movimento [VN-2] foi passado ao cliente [MARIA] em outra estação depois da captura: nada foi unido, "
       "capture os movimentos de novo !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
    venda("VN-2", "JOSE", "2026-01-12", {"A:2:10"});
    ASSERT_EQ(unirvenda::CapturaUniao(s, filtro()), 2);
    const QString contador = p.valor("select coalesce(PrePedido,0) from contador");
    e.B.executa(QString::fromUtf8(c.sql));
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", true);
    EXPECT_TRUE(r.Numero.isEmpty());
    EXPECT_EQ(r.Erro, QString::fromUtf8(c.recusa));
    EXPECT_EQ(conta("venda where tipo='D'"), 0);
    EXPECT_EQ(conta("vendadet where numero like 'PP%'"), 0);
    EXPECT_EQ(unirvenda::Capturados(s).size(), 2);
    EXPECT_EQ(p.valor("select coalesce(PrePedido,0) from contador"), contador) << "no number drawn";
  }
}

// The sales and orders the capture found for the typed customer are the ones
// the database takes as his: written with accents, in other letter case or
// with blanks after the name. The merge unites them, where it refused each as
// given to another customer at another workstation.
TEST_F(UniaoTest, ClienteEscritoDeOutraFormaNaoRecusaAUniao) {
  p.executa("update cliente set fantasia='JOSÉ' where fantasia='JOSE'");
  for (const unirvenda::ModoUniao modo : {unirvenda::ModoUniao::Venda, unirvenda::ModoUniao::Producao})
    for (const char* gravado : {"JOSÉ", "jose", "Jose  "}) {
      SCOPED_TRACE(std::string(gravado) + (modo == unirvenda::ModoUniao::Venda ? " venda" : " produção"));
      p.executa("delete from venda");
      p.executa("delete from vendadet");
      p.executa("delete from producao");
      p.executa("delete from produtos");
      venda("VN-1", QString::fromUtf8(gravado), "2026-01-10", {"A:2:10"});
      p.executa(QStringLiteral("insert into producao (empresa,numero,tipo,cliente,data,total,descontototal) values "
                               "('LOJA','OP-1','Z','%1','2026-01-10',20,0)")
                    .arg(QString::fromUtf8(gravado)));
      p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
                "('LOJA','OP-1','A','Produto A',2,10,20)");
      unirvenda::FiltroUniao f = filtro();
      f.Modo = modo;
      ASSERT_TRUE(unirvenda::ChecaFiltro(s, f).Texto.isEmpty());
      ASSERT_EQ(unirvenda::CapturaUniao(s, f), 1);
      const unirvenda::ResultadoUniao r = unirvenda::Une(s, modo, "LOJA", "JOSE", true);
      EXPECT_EQ(r.Erro, QString());
      ASSERT_FALSE(r.Numero.isEmpty());
      EXPECT_EQ(itensPrePedido(r.Numero).size(), 1);
    }
}

// 12 renames the customer (his sales follow the new name) or deletes him after
// a0's capture checked him: before a0's merge, or while it runs (12's change not
// yet committed, a0 waiting for the customer's row). The merge is refused with
// the capture's message and nothing is written, where a pre-order was stored
// under a name no register holds.
TEST_F(UniaoTest, ClienteMudadoEmOutraEstacaoDepoisDaCapturaRecusaAUniao) {
  DuasEstacoes e(p.amb);
  const SessaoCaixa a = e.A.Sessao(s);
  const struct {
    const char* nome;
    unirvenda::ModoUniao modo;
    QStringList sql;
  } casos[] = {
      {"vendas, renomeado", unirvenda::ModoUniao::Venda,
       {"update cliente set fantasia='JOSE SILVA' where fantasia='JOSE'",
        "update venda set cliente='JOSE SILVA' where cliente='JOSE'"}},
      {"produção, excluído", unirvenda::ModoUniao::Producao, {"delete from cliente where fantasia='JOSE'"}},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (durante ? " durante" : " antes"));
      p.executa("delete from venda");
      p.executa("delete from vendadet");
      p.executa("delete from producao");
      p.executa("delete from cliente where fantasia like 'JOSE%'");
      p.executa("insert into cliente (fantasia) values ('JOSE')");
      venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
      p.executa("insert into producao (empresa,numero,tipo,cliente,data,total,descontototal) values "
                "('LOJA','OP-1','Z','JOSE','2026-01-10',20,0)");
      p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
                "('LOJA','OP-1','A','Produto A',2,10,20)");
      unirvenda::FiltroUniao f = filtro();
      f.Modo = c.modo;
      ASSERT_EQ(unirvenda::CapturaUniao(a, f), 1);
      const QString contador = p.valor("select coalesce(PrePedido,0) from contador");
      unirvenda::ResultadoUniao r;
      const auto une = [&] { r = unirvenda::Une(a, c.modo, "LOJA", "JOSE", true); };
      if (durante) {
        EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.sql, QStringLiteral("where fantasia="), une));
      } else {
        for (const QString& sql : c.sql) e.B.executa(sql);
        une();
      }
      EXPECT_TRUE(r.Numero.isEmpty());
      EXPECT_EQ(r.Erro, "ana, Cliente não encontrado !!!");
      EXPECT_EQ(conta("venda where tipo='D'"), 0);
      EXPECT_EQ(conta("vendadet where numero like 'PP%'"), 0);
      EXPECT_EQ(p.valor("select coalesce(PrePedido,0) from contador"), contador) << "no number drawn";
    }
}

TEST_F(UniaoTest, FalhaNaoDeixaPrePedido) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:2:10", "B:1:10"});
  unirvenda::CapturaUniao(s, filtro());
  int n = 0;
  kv::teste::defineFalhaLancamento([&](const QString& sql) { return sql.startsWith("insert into vendadet") && ++n == 2 ? 1146 : 0; });
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", false);
  kv::teste::defineFalhaLancamento({});
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_EQ(conta("venda where tipo='D'"), 0);
  EXPECT_EQ(conta("vendadet where numero like 'PP%'"), 0);
  EXPECT_EQ(unirvenda::Capturados(s).size(), 1);  // still there to try again
  EXPECT_DOUBLE_EQ(unirvenda::PercentualSobreBruto(2, 4, 5), 10);
  EXPECT_DOUBLE_EQ(unirvenda::PercentualSobreBruto(2, 0, 5), 0);
}

// A merge whose pre-order number cannot be drawn (the counter refuses to
// move): no window waits on the user while the posting holds the customer and
// the sales, the refusal names why once it is undone, nothing is written and
// the captured sales stay to try again.
TEST_F(UniaoTest, SemNumeroDoPrePedidoRecusaDepoisDoLancamento) {
  venda("VN-1", "JOSE", "2026-01-10", {"A:2:10"});
  unirvenda::CapturaUniao(s, filtro());
  const kvtest::ContadorParado parado{p, "PrePedido"};
  MensagemNoLancamento janelas;
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", false);
  parado.Solta();
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_TRUE(r.Erro.contains(", não foi possível gerar o número do Pré-Pedido: ")) << r.Erro.toStdString();
  EXPECT_TRUE(r.Erro.contains("contador fora do ar")) << r.Erro.toStdString();
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_EQ(conta("venda where tipo='D'"), 0);
  EXPECT_EQ(unirvenda::Capturados(s).size(), 1);
}

// ---------------------------------------------------------------------------
// Outside check: a script of its own recomputes the cost composition of
// purchase items and a merged pre-order from the rows
// (stock/tests/laterais_conferencia.sql).
// ---------------------------------------------------------------------------

TEST_F(UniaoTest, ScriptConfereComposicaoEUniao) {
  QFile f(kvtest::pastaCompartilhada() + "/../stock/tests/laterais_conferencia.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList comandos;
  for (const QString& c : QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n"))) {
    QStringList linhasSql;
    for (const QString& l : c.split(u'\n'))
      if (!l.trimmed().startsWith(QStringLiteral("--"))) linhasSql << l;
    if (!linhasSql.join(u' ').trimmed().isEmpty()) comandos << linhasSql.join(u'\n');
  }
  ASSERT_EQ(comandos.size(), 2);
  // Three purchases of 1 to 3 items, with rates, related units and import expenses.
  for (int c = 0; c < 3; ++c) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,frete,imp_seguro,imp_ext08,data) values "
                             "('LOJA','CP-%1','2',%2,%3,%4,'2026-01-01')")
                  .arg(c)
                  .arg(10 * c + 5)
                  .arg(c * 1.5)
                  .arg(c == 2 ? 7 : 0));
    const QString cab = valor("select max(recno) from venda");
    for (int i = 0; i <= c; ++i) {
      const QString codigo = QStringLiteral("P%1%2").arg(c).arg(i);
      produtoEm("LOJA", codigo, 0,
                QStringLiteral("precocompra=%1,precovenda=%2,icms=%3,pis=1.65,cofins=7.6,ipi=%4")
                    .arg(10 + i)
                    .arg(25 + 3 * i)
                    .arg(i % 2 ? 12 : 18)
                    .arg(i * 2.5));
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,total,tipo,valorfrete"
                               "%1) values ('LOJA','CP-%2','%3',%4,%5,%6,'2',%7%8)")
                    .arg(i == 1 ? QStringLiteral(",icms,irpj") : QString())
                    .arg(c)
                    .arg(codigo)
                    .arg(2 + i)
                    .arg(i == 2 ? QStringLiteral("12") : QStringLiteral("null"))
                    .arg(40 + 13 * i)
                    .arg(i * 0.75)
                    .arg(i == 1 ? QStringLiteral(",4,1.2") : QString()));
    }
    const double t = valor("select sum(total) from vendadet where numero='CP-" + QString::number(c) + "'").toDouble();
    for (const QString& item : linhas("select recno from vendadet where numero='CP-" + QString::number(c) + "'"))
      ASSERT_TRUE(impostomov::CarregaComposicao(s, item, cab, t));
  }
  EXPECT_TRUE(linhas(comandos[0]).isEmpty()) << linhas(comandos[0]).join('\n').toStdString();
  // Twenty sales of mixed items, prices, removed items and discounts, merged joining equal items.
  for (int v = 0; v < 20; ++v) {
    QStringList itens;
    for (int i = 0; i < 1 + v % 4; ++i)
      itens << QStringLiteral("%1:%2:%3%4").arg(QChar(u'A' + (v + i) % 5)).arg(1 + i).arg(10 + (v % 3)).arg(i == 3 ? ":R" : "");
    venda(QStringLiteral("VN-%1").arg(v), "JOSE", "2026-01-20", itens, v % 5 == 0 ? 2.5 : 0);
  }
  EXPECT_EQ(unirvenda::CapturaUniao(s, filtro()), 20);
  ASSERT_FALSE(unirvenda::Une(s, unirvenda::ModoUniao::Venda, "LOJA", "JOSE", true).Numero.isEmpty());
  EXPECT_TRUE(linhas(comandos[1]).isEmpty()) << linhas(comandos[1]).join('\n').toStdString();
}

TEST_F(UniaoTest, OrdensDeProducaoUnidas) {
  p.executa("insert into producao (empresa,numero,tipo,cliente,data,total,descontototal) values "
            "('LOJA','OP-1','Z','JOSE','2026-01-10',50,2),('LOJA','OP-2','Z','JOSE','2026-01-11',30,0)");
  p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
            "('LOJA','OP-1','A','Produto A',2,10,20),('LOJA','OP-1','B','Produto B',3,10,30),"
            "('LOJA','OP-2','A','Produto A',3,10,30)");
  unirvenda::FiltroUniao f = filtro();
  f.Modo = unirvenda::ModoUniao::Producao;
  for (bool juntar : {true, false}) {
    ASSERT_EQ(unirvenda::CapturaUniao(s, f), 2);
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Producao, "LOJA", "JOSE", juntar);
    ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(itensPrePedido(r.Numero).size(), juntar ? 2 : 3);
    EXPECT_EQ(valor("select concat_ws('|',tipo,vendedor,cast(total as double),cast(descontototal as double)) from venda "
                    "where numero='" + r.Numero + "'"),
              "D|Kelvor|78|2");
    EXPECT_EQ(valor("select cast(sum(total) as double) from vendadet where numero='" + r.Numero + "'"), "80");
  }
}

// The production orders' header discounts and surcharges come into the
// pre-order's total as a sales merge's do: orders of 50 less 4 plus 1 and of 30
// plus 2 make a pre-order of 79 (its items' 80 less 4 plus 3), where it was
// stored at the items' 80 with no surcharge and its payment asked 80.
TEST_F(UniaoTest, OrdensDeProducaoUnidasComDescontoEAcrescimo) {
  p.executa("insert into producao (empresa,numero,tipo,cliente,data,total,descontototal,acrescimototal) values "
            "('LOJA','OP-1','Z','JOSE','2026-01-10',47,4,1),('LOJA','OP-2','Z','JOSE','2026-01-11',32,0,2)");
  p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
            "('LOJA','OP-1','A','Produto A',5,10,50),('LOJA','OP-2','B','Produto B',3,10,30)");
  unirvenda::FiltroUniao f = filtro();
  f.Modo = unirvenda::ModoUniao::Producao;
  ASSERT_EQ(unirvenda::CapturaUniao(s, f), 2);
  const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Producao, "LOJA", "JOSE", false);
  ASSERT_FALSE(r.Numero.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),cast(descontototal as double),cast(acrescimototal as "
                  "double)) from venda where numero='" + r.Numero + "'"),
            "79|4|3");
}

}  // namespace
}  // namespace kvtest
