// The size/colour grid rows of two workstations, "a0" and "12", on one shop
// database. A row names its item line by the line's table and id, and an item a
// till or counter is entering by its workstation and work row: "12" with its row
// 34 is never the stored line 1234, nor "a0"'s row 34. Leaving with a sale
// unpaid, the item's grid button, its removal, its change and its posting reach
// the workstation's own rows only; the counter's note and quotation take their
// items' rows line by line, and a till finishing the captured note gives each
// sold line the rows of the note's line it came from.
#include <gtest/gtest.h>

#include <memory>

#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeral.h"
#include "pos/tests/BalcaoPreviaTeste.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

struct VisaoGradeEstacao : VisaoCaixaMuda {};

class GradeEstacoesTest : public BalcaoPreviaTeste {
protected:
  void SetUp() override {
    BalcaoPreviaTeste::SetUp();
    for (const char* t : {"grade", "gradedesc1", "venda", "vendadet"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    produto("G", 50);
    produto("H", 50);
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,concat(codigo,'-P') from estoque where "
              "codigo='G' union all select recno,concat(codigo,'-M') from estoque where codigo in ('G','H')");
    // Every cell came in by a purchase of 10.
    p.executa("insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) select "
              "'vendadet','LOJA','CP-1','a0',estoque.codigo,'900',grade.recno,'2',10 from grade join estoque on "
              "estoque.recno=grade.id_estoque");
    estacoes = std::make_unique<DuasEstacoes>(p.amb);
    sa = estacoes->A.Sessao(sessao);
    sb = estacoes->B.Sessao(sessao);
    for (const SessaoCaixa* s : {&sa, &sb}) {
      executaLocal(*s, "delete from " + s->TabelaMaquina(QStringLiteral("itbalcao")));
      executaLocal(*s, "delete from " + s->TabelaMaquina(QStringLiteral("cfbalcao")));
      executaLocal(*s, "insert into " + s->TabelaMaquina(QStringLiteral("cfbalcao")) + " (cliente,vendedor) values "
                                                                                          "('','')");
    }
  }
  void TearDown() override {
    estacoes.reset();
    BalcaoPreviaTeste::TearDown();
  }
  void executaLocal(const SessaoCaixa& S, const QString& Sql) const { ASSERT_TRUE(ExecutaSql(Sql, S.Local, false)) << Sql.toStdString(); }
  QString celula(const QString& Barras) const {
    return valor("select recno from grade where codigofornecedor='" + Barras + "'");
  }
  // A grid row of a line (Tabela, Id; Maquina for an item in progress).
  void grade(const QString& Tabela, const QString& Maquina, const QString& Id, const QString& Numero,
             const QString& Barras, const QString& Tipo, double Qtde) const {
    p.executa(QStringLiteral("insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,id_grade,"
                             "tipo,qtde) values ('%1','LOJA','%2','%3','%4','%5',%6,'%7',%8)")
                  .arg(Tabela, Numero, Maquina, Barras.left(1), Id, celula(Barras), Tipo)
                  .arg(Qtde));
  }
  // Other sales' stored lines whose ids "12" begins or holds (312, 1200, 1234),
  // and a line of a counter note stored by an earlier version whose id "a0"
// holds: 7 units of G-P out.
  void outrasVendas() const {
    for (const char* id : {"312", "1200", "1234"}) grade("vendadet", "", id, "VN-00000009/a0", "G-P", "1", 2);
    grade("ittrans", "", "VN-00000092/a01", "VN-00000092/a0", "G-P", "3", 1);
  }
  // The rows but the purchase's: table, workstation, id, number, kind, quantity.
  QStringList grades() const {
    return linhas("select concat_ws('|',tabela,maquina,id_vendadet,numero,tipo,qtde+0e0) from grademovimento where "
                  "numero<>'CP-1' order by tabela,maquina,id_vendadet,id_grade");
  }
  // An item on the workstation's till, at the work row Recno.
  void itemNaEstacao(const SessaoCaixa& S, const QString& Recno, const QString& Codigo, double Qtde) const {
    executaLocal(S, QStringLiteral("insert into %1 (recno,empresa,codigo,descricao,qtde,precovenda,total,tipo,"
                                   "imprimiu,numero,tipoproduto) values (%2,'LOJA','%3','Produto %3',%4,10,%5,'C','N',"
                                   "'','P')")
                        .arg(S.TabelaMaquina(QStringLiteral("itbalcao")), Recno, Codigo)
                        .arg(Qtde)
                        .arg(Qtde * 10));
  }
  // An item the session's counter keys, with its work row's grid row in the cell
  // Barras; its work row's recno.
  QString keyed(const SessaoCaixa& S, const QString& Codigo, double Qtde, const QString& Barras) const {
    QString motivo;
    IncluiItemLocal(S, QStringLiteral("1"), itemBalcao(Codigo, Qtde), motivo);
    EXPECT_EQ(motivo, QString());
    const QString recno = p.valor("select max(recno) from " + S.TabelaMaquina(QStringLiteral("itbalcao")));
    grade("itbalcao", S.Maquina, recno, "", Barras, "1", Qtde);
    return recno;
  }

  // The workstation's session over the program's connections, where the
  // postings of a paid sale and of an exchange run.
  SessaoCaixa noPrograma(const SessaoCaixa& S) const {
    SessaoCaixa s = sessao;
    s.Maquina = S.Maquina;
    s.TabelaConfig = S.TabelaConfig;
    return s;
  }

  std::unique_ptr<DuasEstacoes> estacoes;
  SessaoCaixa sa, sb;
};

// Leaving the till or the counter with a sale not paid drops the workstation's
// own rows in progress only: the other sales' lines (312, 1200, 1234), the
// counter note's line (VN-00000092/a01) and the other workstation's items keep
// theirs, and the cell's balance stays what those sales left.
TEST_F(GradeEstacoesTest, SaidaComVendaPendenteApagaSoAsGradesDaPropriaEstacao) {
  const struct {
    bool balcao;
    QString maquina;
  } casos[] = {{false, "12"}, {false, "a0"}, {true, "12"}, {true, "a0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE((c.balcao ? "balcão " : "caixa ") + c.maquina.toStdString());
    p.executa("delete from grademovimento where numero<>'CP-1'");
    outrasVendas();
    grade("itbalcao", "12", "34", "", "G-M", "1", 1);
    grade("itbalcao", "12", "novo", "", "G-M", "1", 1);
    grade("itbalcao", "a0", "12", "", "G-M", "1", 1);
    grade("itbalcao", "a0", "1", "", "G-M", "1", 1);
    const QStringList antes = grades();
    const double saldoP = SaldoGrade(celula("G-P"));
    const SessaoCaixa& s = c.maquina == u"12" ? sb : sa;
    itemNaEstacao(s, "34", "G", 1);
    VisaoGradeEstacao visao;
    TVendaEmCurso v;
    TCaixaDb db(&visao, v, s);
    db.AbreItens();
    if (c.balcao) {
      p.roteiro.limpa();
      p.roteiro.responde("SIM");
      EstadoBalcao estado;
      EXPECT_TRUE(FecharArquivosBalcao(db, estado, false, {}));
    } else {
      EstadoCaixa estado;
      FecharArquivos(db, estado, false);
    }
    QStringList esperado;
    for (const QString& l : antes)
      if (!l.startsWith("itbalcao|" + c.maquina + "|")) esperado << l;
    EXPECT_EQ(grades(), esperado);
    EXPECT_EQ(SaldoGrade(celula("G-P")), saldoP);
    executaLocal(s, "delete from " + s.TabelaMaquina(QStringLiteral("itbalcao")));
  }
}

// Item 34 of "12" beside the stored line 1234 of another sale and "a0"'s item
// 34: its grid button finds no grid of its own, a change of its quantity asks
// for its grid (given up: the change is refused), and its removal takes only its
// own rows.
TEST_F(GradeEstacoesTest, ItemEmCursoNaoAlcancaALinhaGravadaDeMesmoNumero) {
  outrasVendas();
  grade("itbalcao", "a0", "34", "", "G-M", "1", 1);
  itemNaEstacao(sb, "34", "G", 1);
  VisaoGradeEstacao visao;
  TVendaEmCurso v;
  TCaixaDb db(&visao, v, sb);
  db.AbreItens();
  ASSERT_TRUE(db.BalcaoMaq.Locate("recno", "34"));
  EXPECT_EQ(GradeDoItemCaixa(db).Texto, " não existe movimentação de grade relacionado a esse registro !!!");
  // No grid window answers here: the grid of the change counts as given up.
  db.BalcaoMaq.Edit();
  db.BalcaoMaq.FieldByName("qtde")->SetAsFloat(2);
  EXPECT_THROW(db.BalcaoMaq.Post(), EAbort);
  if (db.BalcaoMaq.State() == dsEdit) db.BalcaoMaq.Cancel();
  EXPECT_EQ(valor("select qtde+0e0 from itbalcao12 where recno=34"), "1");
  const QStringList semItem = grades();
  grade("itbalcao", "12", "34", "", "G-M", "1", 1);
  db.AbreItens();
  ASSERT_TRUE(db.BalcaoMaq.Locate("recno", "34"));
  db.BalcaoMaq.Delete();
  EXPECT_EQ(grades(), semItem);
}

// The sale of "12" with its item 34 and the goods given back in its row 35: the
// stored lines take their own rows; another sale's line 1234, another return's
// line 1235 and "a0"'s items 34 and 35 keep theirs.
TEST_F(GradeEstacoesTest, VendaETrocaGravadasLevamSoAsGradesDosSeusItens) {
  outrasVendas();
  grade("vendadet", "", "1235", "DV-00000009/a0", "G-M", "7", 3);
  grade("itbalcao", "a0", "34", "", "G-M", "1", 1);
  grade("itbalcao", "a0", "35", "", "G-M", "7", 1);
  itemNaEstacao(sb, "34", "G", 1);
  grade("itbalcao", "12", "34", "", "G-M", "1", 1);
  executaLocal(sb, "insert into itbalcao12 (recno,empresa,codigo,descricao,qtde,precovenda,total,tipo,imprimiu,numero) "
                   "values (35,'LOJA','H','Produto H',1,10,10,'D','T','')");
  grade("itbalcao", "12", "35", "", "H-M", "7", 1);
  const QStringList outras = linhas("select concat_ws('|',tabela,maquina,id_vendadet,numero) from grademovimento where "
                                    "not (tabela='itbalcao' and maquina='12') and numero<>'CP-1' order by 1");
  // The exchange's posting first, as the till runs it before the sale's.
  TVendaEmCurso v;
  v.NumeroVenda = QStringLiteral("VN-00000001/12");
  const SessaoCaixa s12 = noPrograma(sb);
  LancarTrocaMercadoria(s12, v, QStringLiteral("José"), QStringLiteral("CONSUMIDOR"), QStringLiteral("recno"));
  sessao = s12;
  DadosFinalizacao d = pagamento(double(SomaPagamento(s12).Total));
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select concat_ws('|',d.codigo,d.tipo,g.tipo,g.qtde+0e0) from vendadet d join grademovimento g on "
                   "g.tabela='vendadet' and g.id_vendadet=d.recno where d.maquina='12' order by d.codigo"),
            (QStringList{"G|1|1|1", "H|7|7|1"}));
  EXPECT_EQ(linhas("select concat_ws('|',tabela,maquina,id_vendadet,numero) from grademovimento where "
                   "not (tabela='vendadet' and id_vendadet in (select recno from vendadet where maquina='12')) and "
                   "numero<>'CP-1' order by 1"),
            outras);
}

// The goods "12" takes back posted on its own session's connections (not the
// program's): the grid row of its work row 35 goes to the return's line written
// inside the posting, not to a line the program's connection sees yet.
TEST_F(GradeEstacoesTest, TrocaNaSessaoDaEstacaoLevaAGradeParaALinhaDaDevolucao) {
  executaLocal(sb, "insert into itbalcao12 (recno,empresa,codigo,descricao,qtde,precovenda,total,tipo,imprimiu,numero) "
                   "values (35,'LOJA','H','Produto H',1,10,10,'D','T','')");
  grade("itbalcao", "12", "35", "", "H-M", "7", 1);
  TVendaEmCurso v;
  v.NumeroVenda = QStringLiteral("VN-00000001/12");
  const QString dv =
      LancarTrocaMercadoria(sb, v, QStringLiteral("José"), QStringLiteral("CONSUMIDOR"), QStringLiteral("recno"));
  ASSERT_FALSE(dv.isEmpty());
  EXPECT_EQ(linhas("select concat_ws('|',d.codigo,d.tipo,g.numero,g.qtde+0e0) from grademovimento g join vendadet d on "
                   "d.recno=g.id_vendadet where g.tabela='vendadet' and g.tipo='7'"),
            (QStringList{"H|7|" + dv + "|1"}));
}

// "12" keys two items of G and one of H at the counter and sends them to the
// till as a note, or saves them as a quotation: each item's rows go to the line
// written for it, and no other sale's line. The note captured and paid at "a0":
// each sold line gets the rows of the note's line it came from, H's cell under
// H, each line of G its own.
TEST_F(GradeEstacoesTest, NotaEOrcamentoDoBalcaoLevamAGradeDeCadaLinha) {
  for (const bool orcamento : {false, true}) {
    SCOPED_TRACE(orcamento ? "orçamento" : "nota");
    p.executa("delete from grademovimento where numero<>'CP-1'");
    for (const char* t : {"transito", "ittrans", "os", "osdet", "venda", "vendadet", "caixa", "recpag"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    outrasVendas();
    const QStringList outras = grades();
    keyed(sb, "G", 1, "G-P");
    keyed(sb, "H", 2, "H-M");
    keyed(sb, "G", 3, "G-M");
    config.Sessao = sb;
    previa = TPreviaBalcao();
    previa.NumeroCaixa = QStringLiteral("12");
    previa.TipoPrecoTexto = QStringLiteral("Todos");
    previa.Totais = SomaPagamento(sb);
    ASSERT_EQ(AbrePrevia(previa, config, hoje), CampoBalcao::Nenhum) << textos().join('|').toStdString();
    previa.Valores.Pagamento[1] = 60;
    ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
    p.roteiro.limpa();
    DesfechoBalcao f;
    if (orcamento) {
      p.roteiro.responde("OK");   // the number
      p.roteiro.responde("NAO");  // no print
      f = GravaOrcamentoBalcao(venda, previa, config);
    } else {
      p.roteiro.responde("SIM");  // send these items?
      f = EnviaNotaBalcao(venda, previa, config);
    }
    ASSERT_TRUE(f.Gravado) << textos().join('|').toStdString();
    const QString itens = orcamento ? "osdet" : "ittrans";
    EXPECT_EQ(linhas("select concat_ws('|',i.codigo,i.qtde+0e0,c.codigofornecedor,g.qtde+0e0) from " + itens +
                     " i join grademovimento g on g.tabela='" + itens + "' and g.id_vendadet=i.recno and "
                     "g.numero=i.numero join grade c on c.recno=g.id_grade order by i.codigo,i.qtde"),
              (QStringList{"G|1|G-P|1", "G|3|G-M|3", "H|2|H-M|2"}));
    EXPECT_EQ(linhas("select concat_ws('|',tabela,maquina,id_vendadet,numero,tipo,qtde+0e0) from grademovimento "
                     "where numero<>'CP-1' and numero<>'" + f.Numero + "' order by tabela,maquina,id_vendadet,id_grade"),
              outras);
    if (orcamento) continue;
    executaLocal(sb, "delete from itbalcao12");
    // At "a0": the note captured and paid.
    VisaoGradeEstacao visao;
    TVendaEmCurso noCaixa;
    sessao = noPrograma(sa);
    TCaixaDb db(&visao, noCaixa, sessao);
    db.AbreItens();
    AbreConsulta(&db.Transito, sessao.Rede, SqlListaNotasBalcao(QStringLiteral("LOJA")));
    ASSERT_TRUE(CopiaNotaBalcao(db, noCaixa, db.Transito, QString()));
    DadosFinalizacao d = pagamento(60);
    d.Args.Captura = CapturaVenda::NotaBalcao;
    d.Args.NumeroPainel = f.Numero;
    d.Args.NumeroVisivel = true;
    d.Args.Cliente = noCaixa.Cliente;
    d.Numero = NumeroDaVenda(d.Args);
    LancaVendaPaga(noCaixa, d);
    EXPECT_EQ(linhas("select concat_ws('|',d.codigo,d.qtde+0e0,c.codigofornecedor,g.qtde+0e0,g.tipo) from vendadet d "
                     "join grademovimento g on g.tabela='vendadet' and g.id_vendadet=d.recno and g.numero=d.numero "
                     "join grade c on c.recno=g.id_grade where d.numero='" + d.Numero + "' order by d.recno"),
              (QStringList{"G|1|G-P|1|1", "H|2|H-M|2|1", "G|3|G-M|3|1"}));
    EXPECT_EQ(linhas("select concat_ws('|',tabela,maquina,id_vendadet,numero,tipo,qtde+0e0) from grademovimento "
                     "where numero<>'CP-1' and numero<>'" + d.Numero + "' order by tabela,maquina,id_vendadet,id_grade"),
              outras);
    executaLocal(sa, "delete from itbalcaoa0");
  }
}

// The last unit of G on the tills "a0" and "12", each keyed in against the
// balance of 1 and each paid on its own workstation's connections: a0's sale
// is stored; 12's is refused on the balance read under lock, named, and
// nothing of it is stored.
TEST_F(GradeEstacoesTest, UltimaUnidadePagaEmDoisCaixasCadaUmNaSuaConexao) {
  p.executa("delete from grademovimento");
  p.executa("update estoque set saldo=1 where codigo='G'");
  sessao.Config.EstoqueNegativo = sessao.Config.estoquenegativoorcamento = false;
  SessaoCaixa a = estacoes->A.Sessao(sessao), b = estacoes->B.Sessao(sessao);
  for (const SessaoCaixa* s : {&a, &b}) {
    // Keyed at the till.
    DadosItemLocal item = itemBalcao(QStringLiteral("G"), 1);
    item.Origem = QStringLiteral("caixa");
    item.TipoLinha = QStringLiteral("C");
    QString motivo;
    IncluiItemLocal(*s, QStringLiteral("1"), item, motivo);
    ASSERT_EQ(motivo, QString());
  }
  QStringList desfechos;
  for (const SessaoCaixa* s : {&a, &b}) {
    sessao = *s;
    DadosFinalizacao d = pagamento(10);
    TVendaEmCurso v;
    try {
      LancaVendaPaga(v, d);
      desfechos << s->Maquina + QStringLiteral(": vendeu");
    } catch (const EDatabaseError& e) {
      desfechos << s->Maquina + QStringLiteral(": ") + e.Message();
    }
  }
  EXPECT_EQ(desfechos, (QStringList{"a0: vendeu", "12: saldo insuficiente do produto [G Produto G]: Disponível [ 0 ] "
                                                  "Solicitado [ 1 ]"}));
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='G'"), "0");
  EXPECT_EQ(linhas("select concat_ws('|',maquina,codigo,qtde+0e0) from vendadet"), QStringList{"a0|G|1"});
  EXPECT_EQ(valor("select count(*) from venda"), "1");
}

}  // namespace
}  // namespace kvtest
