// The delivery window's rules against the test server: the delivery's save
// with its generated assembly rows (one transaction, the document's company
// only), the list filter as a table of cases, the refusals and typed values.
#include <QSet>
#include <QThread>
#include <atomic>

#include "db/UntFuncoesSql_Lancamento.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/EstEntregaRegras.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace entrega;

class EntregaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    for (const char* t : {"etentrega", "etmontagem", "etmanutencao", "etfabrica"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }
  TZConnection* c() { return p.rede(); }
  // The program's session on the test's connection, as the window holds it.
  SessaoCaixa s() {
    SessaoCaixa x = SessaoCaixaDosGlobais(SessaoDoPrograma());
    x.Rede = c();
    return x;
  }
  // A sale of company E: number, customer and items "code:qty".
  void venda(const QString& E, const QString& N, const QString& Cliente, const QStringList& Itens = {}) {
    p.executa(QString("insert into venda (empresa,numero,cliente,tipo) values ('%1','%2','%3','1')").arg(E, N, Cliente));
    for (const QString& i : Itens)
      p.executa(QString("insert into vendadet (empresa,numero,codigo,qtde,descricao) values ('%1','%2','%3',1,'%3')")
                    .arg(E, N, i));
  }
  QString entrega(const QString& colunas, const QString& valores) {
    p.executa(QString("insert into etentrega (%1) values (%2)").arg(colunas, valores));
    return valor("select max(recno) from etentrega");
  }
  // The assembly of LOJA's sale N to Cliente on 21/12/2026 (every line of the
  // sale assembled), and the work table its form is written into.
  LinhaEntrega montagem(const QString& N, const QString& Cliente) {
    const QString ent =
        entrega("empresa,numero,prazoentrega,datamontagem", "'LOJA','" + N + "','2026-12-20','2026-12-21'");
    p.executa("insert into etmontagem (id_entrega,id_vendadet) select " + ent + ",recno from vendadet");
    p.executa("create table if not exists tmpformmontagem (codigo varchar(20),qtde decimal(16,4),precovenda "
              "decimal(16,4),vldesconto decimal(16,4),total decimal(16,4),detalhada text)");
    LinhaEntrega e;
    e.Recno = ent.toLongLong();
    e.Empresa = "LOJA";
    e.Numero = N;
    e.NomeCliente = Cliente;
    e.DataMontagem = QDate(2026, 12, 21);
    return e;
  }
};

TEST_F(EntregaTest, GravaGeraMontagensSoDaEmpresaDoDocumentoEUmaVez) {
  produto("A", 5, "EstoqueExtra3='montar'");
  produto("B", 5, "EstoqueExtra3='montar'");
  produto("C", 5);
  // Another company's C is for assembly: it must not count for LOJA's sale.
  p.executa("insert into estoque (empresa,codigo,descricao,EstoqueExtra3) values ('OUTRA','C','C','montar')");
  venda("LOJA", "VN-000010", "MARIA", {"A", "B", "C"});
  // A removed line of a product for assembly is not delivered nor assembled,
  // nor are the lines the customer gave back in an exchange (kind "X", or the
  // detail marked "[Troca]").
  produto("D", 5, "EstoqueExtra3='montar'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,descricao,tipo) values ('LOJA','VN-000010','D',1,'D','R')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,descricao,tipo,detalhada) values "
            "('LOJA','VN-000010','D',1,'D','X','[Troca] D'),('LOJA','VN-000010','D',1,'D','1','[Troca] D')");

  DadosEntrega d{0, "LOJA", "VN-000010", "", QDate(), QDate(), QDate(), 7, 0};
  ResultadoEntrega r = GravaEntrega(s(), d, {});
  EXPECT_EQ(r.Erro, ", obrigatório colocar o prazo de entrega !!!");
  EXPECT_EQ(r.Coluna, "prazoentrega");
  EXPECT_EQ(valor("select count(*) from etentrega"), "0");

  d.PrazoEntrega = QDate(2026, 12, 20);
  r = GravaEntrega(s(), d, {});  // no planned assembly date: no rows
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(r.MontagensGeradas, 0);
  d.Recno = r.Recno;
  const DadosEntrega lida = d;
  d.DataMontagem = QDate(2026, 12, 22);
  d.Observacao = "porta 'dos fundos'";
  r = GravaEntrega(s(), d, lida);
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(r.MontagensGeradas, 2);
  EXPECT_EQ(linhas("select concat(d.codigo,'/',m.id_usuario,'/',m.id_entrega=e.recno) from etmontagem m join vendadet d "
                   "on d.recno=m.id_vendadet join etentrega e order by d.codigo"),
            (QStringList{"A/7/1", "B/7/1"}));
  EXPECT_EQ(valor("select concat(observacao,'|',datamontagem) from etentrega"), "porta 'dos fundos'|2026-12-22");
  EXPECT_EQ(GravaEntrega(s(), d, d).MontagensGeradas, 0);  // saving again adds none
  EXPECT_EQ(valor("select count(*) from etmontagem"), "2");
}

// Two workstations saving a delivery with its assembly date for one sale at
// once: "12" saves while "a0" is writing its assembly rows. Each item of the
// sale gets one assembly row.
TEST_F(EntregaTest, DuasEstacoesGeramAMontagemDeCadaItemUmaVez) {
  produto("A", 5, "EstoqueExtra3='montar'");
  produto("B", 5, "EstoqueExtra3='montar'");
  venda("LOJA", "VN-000012", "MARIA", {"A", "B"});
  DuasEstacoes e(p.amb);
  const DadosEntrega d{0, "LOJA", "VN-000012", "", QDate(2026, 12, 20), QDate(), QDate(2026, 12, 22), 7, 0};
  std::atomic<bool> feita{false};
  ResultadoEntrega outra;
  QThread* doze = nullptr;
  {
    AntesDoComando meio([](const QString& sql) { return sql.startsWith(QLatin1String("insert into etmontagem")); },
                        [&] {
                          doze = QThread::create([&] {
                            outra = GravaEntrega(e.B.Sessao(s()), d, {});
                            feita = true;
                          });
                          doze->start();
                          // "12" runs to its end unless it waits for this workstation's rows.
                          for (int i = 0; i < 200 && !feita; ++i) QThread::msleep(5);
                        });
    const ResultadoEntrega r = GravaEntrega(e.A.Sessao(s()), d, {});
    EXPECT_TRUE(r.Ok()) << r.Erro.toStdString();
    ASSERT_TRUE(meio.disparou());
    doze->wait();
    delete doze;
  }
  EXPECT_TRUE(outra.Ok()) << outra.Erro.toStdString();
  EXPECT_EQ(valor("select count(*) from etentrega"), "2");
  EXPECT_EQ(linhas("select concat(d.codigo,'/',count(*)) from etmontagem m join vendadet d on d.recno=m.id_vendadet "
                   "group by d.codigo order by d.codigo"),
            (QStringList{"A/1", "B/1"}));
}

// A stage another workstation added a dependent to after this one's check
// (an assistance to the assembly row, an assembly row to the delivery) is not
// deleted: the refusal comes back and nothing goes; a dependent written for a
// row another workstation deleted is refused too.
TEST_F(EntregaTest, ExclusaoEInclusaoContraODependenteDeOutraEstacao) {
  produto("A", 5, "EstoqueExtra3='montar'");
  venda("LOJA", "VN-000013", "MARIA", {"A"});
  DuasEstacoes e(p.amb);
  const QString entrega = this->entrega("empresa,numero,prazoentrega", "'LOJA','VN-000013','2026-12-20'");
  const QString item = valor("select recno from vendadet where numero='VN-000013'");
  e.B.executa("insert into etmontagem (id_vendadet,id_usuario,id_entrega) values (" + item + ",7," + entrega + ")");
  EXPECT_EQ(ExcluiLinhaEntrega(c(), Etapa::Entrega, entrega.toLongLong()), RecusaExcluirEntrega(c(), entrega.toLongLong()));
  EXPECT_FALSE(RecusaExcluirEntrega(c(), entrega.toLongLong()).isEmpty());
  const QString montagem = valor("select recno from etmontagem");
  e.B.executa("insert into etmanutencao (id_montagem,tipo) values (" + montagem + ",'Montagem')");
  EXPECT_EQ(ExcluiLinhaEntrega(c(), Etapa::Montagem, montagem.toLongLong()),
            RecusaExcluirMontagem(c(), montagem.toLongLong()));
  EXPECT_FALSE(RecusaExcluirMontagem(c(), montagem.toLongLong()).isEmpty());
  EXPECT_EQ(valor("select concat((select count(*) from etentrega),'|',(select count(*) from etmontagem))"), "1|1");

  // Deleted at "12": nothing is written under it.
  e.B.executa("delete from etmanutencao");
  e.B.executa("delete from etmontagem");
  e.B.executa("delete from etentrega");
  DadosOcorrencia o;
  o.IdMontagem = montagem.toLongLong();
  o.Tipo = "Montagem";
  o.PrazoSolucao = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
  EXPECT_THROW(GravaOcorrencia(s(), false, o, {}), ERecusaLancamento);
  EXPECT_THROW(IncluiMontagemEntrega(c(), entrega.toLongLong(), item.toLongLong(), 7), ERecusaLancamento);
  EXPECT_EQ(valor("select concat((select count(*) from etmontagem),'|',(select count(*) from etmanutencao))"), "0|0");
}

// A delivery is written only for a sale still stored in its company: one
// deleted at "12" after the window read it (its goods back in stock), or a
// number another company holds, is refused with nothing written.
TEST_F(EntregaTest, EntregaSoDeVendaQueExiste) {
  venda("FILIAL", "VN-000014", "MARIA", {"A"});
  venda("LOJA", "VN-000015", "MARIA", {"A"});
  DuasEstacoes e(p.amb);
  e.B.executa("delete from venda where numero='VN-000015'");
  for (const char* numero : {"VN-000014", "VN-000015"}) {
    SCOPED_TRACE(numero);
    const DadosEntrega d{0, "LOJA", numero, "", QDate(2026, 12, 20), QDate(), QDate(), 7, 0};
    const ResultadoEntrega r = GravaEntrega(s(), d, {});
    EXPECT_EQ(r.Erro, QString(", a venda [%1] não existe mais na empresa [LOJA], a entrega não foi gravada !!!").arg(numero));
  }
  EXPECT_EQ(valor("select count(*) from etentrega"), "0");
  venda("LOJA", "VN-000015", "MARIA", {"A"});
  EXPECT_TRUE(GravaEntrega(s(), {0, "LOJA", "VN-000015", "", QDate(2026, 12, 20), QDate(), QDate(), 7, 0}, {}).Ok());
  EXPECT_EQ(valor("select count(*) from etentrega"), "1");
}

// An item chosen for assembly is one still on the delivery's document: a line
// removed from the sale, one the customer gave back in an exchange, one deleted
// at another workstation since the list was read, and another document's line
// are refused with nothing written, where
// each got an assembly row and its assembler's commission; a line of the
// document is taken.
TEST_F(EntregaTest, MontagemSoDeItemQueContinuaNaVenda) {
  venda("LOJA", "VN-000014", "MARIA", {"A", "B", "C"});
  venda("LOJA", "VN-000015", "JOAO", {"D"});
  p.executa("update vendadet set tipo='R' where codigo='B'");
  // Lines the customer gave back in an exchange: kind "X", or the detail marked.
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,descricao,tipo,detalhada) values "
            "('LOJA','VN-000014','X1',1,'X1','X','[Troca] X1'),('LOJA','VN-000014','X2',1,'X2','1','[Troca] X2')");
  const QString entrega = this->entrega("empresa,numero,prazoentrega", "'LOJA','VN-000014','2026-12-20'");
  const auto item = [&](const char* Codigo) {
    return valor(QString("select recno from vendadet where codigo='%1'").arg(QLatin1String(Codigo))).toLongLong();
  };
  const qint64 excluido = item("C");
  DuasEstacoes e(p.amb);
  e.B.executa("delete from vendadet where codigo='C'");
  for (const qint64 i : {item("B"), excluido, item("D"), item("X1"), item("X2")}) {
    SCOPED_TRACE(i);
    EXPECT_THROW(IncluiMontagemEntrega(c(), entrega.toLongLong(), i, 7), ERecusaLancamento);
  }
  EXPECT_EQ(valor("select count(*) from etmontagem"), "0");
  IncluiMontagemEntrega(c(), entrega.toLongLong(), item("A"), 7);
  EXPECT_EQ(valor("select concat(id_vendadet,'|',id_entrega) from etmontagem"),
            QString::number(item("A")) + "|" + entrega);
}

// A changed delivery writes only its changed columns and notes each change,
// old and new value, in one log entry; an unchanged save notes nothing.
TEST_F(EntregaTest, AlteracaoRegistraCadaColunaMudada) {
  venda("LOJA", "VN-000012", "MARIA");
  DadosEntrega d{0, "LOJA", "VN-000012", "", QDate(2026, 12, 20), QDate(), QDate(), 7, 0};
  d.Recno = GravaEntrega(s(), d, {}).Recno;
  ASSERT_GT(d.Recno, 0);
  const DadosEntrega lida = d;
  const int antes = int(p.amb.log().size());
  EXPECT_TRUE(GravaEntrega(s(), d, lida).Ok());
  EXPECT_EQ(int(p.amb.log().size()), antes);
  d.PrazoEntrega = QDate(2026, 12, 23);
  d.IdMotorista = 8;
  d.IdUsuario = 9;  // another user saving keeps the row's author
  ASSERT_TRUE(GravaEntrega(s(), d, lida).Ok());
  const QStringList log = p.amb.log().mid(antes);
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains("|Alteração Arquivo|")) << log[0].toStdString();
  for (const char* linha : {"Campo [prazoentrega] (20/12/2026) ==>  (23/12/2026)", "Campo [id_motorista] (0) ==>  (8)",
                            "Alteração Etentrega (Registro="})
    EXPECT_TRUE(log[0].contains(QString::fromUtf8(linha))) << linha << " in " << log[0].toStdString();
  EXPECT_FALSE(log[0].contains("dataentrega"));
  EXPECT_EQ(valor("select concat(prazoentrega,'/',id_motorista,'/',id_usuario) from etentrega"), "2026-12-23/8/7");
}

// The saves work in the session they are given: the log rows and the notices of
// a column another workstation changed too name the session's user and company,
// whatever user and company the program holds now.
TEST_F(EntregaTest, GravacoesSeguemASessao) {
  produto("A", 5, "EstoqueExtra3='montar'");
  venda("LOJA", "VN-000014", "MARIA", {"A"});
  DuasEstacoes e(p.amb);
  const SessaoCaixa sessao = s();
  ProgramaAoContrario contrario;
  DadosEntrega d{0, "LOJA", "VN-000014", "", QDate(2026, 12, 20), QDate(), QDate(2026, 12, 21), 7, 0};
  d.Recno = GravaEntrega(sessao, d, {}).Recno;
  ASSERT_GT(d.Recno, 0);
  const DadosEntrega lida = d;
  e.B.executa("update etentrega set observacao='portão verde'");
  d.Observacao = "portão azul";
  ASSERT_TRUE(GravaEntrega(sessao, d, lida).Ok());

  const LinhaMontagem montagem = LeMontagens(c(), d.Recno, "LOJA", "").value(0);
  ASSERT_GT(montagem.Recno, 0);
  e.B.executa("update etmontagem set observacao='pela escada'");
  LinhaMontagem m = montagem;
  m.Observacao = "pelo elevador";
  GravaMontagem(sessao, m, montagem);

  DadosOcorrencia o;
  o.IdMontagem = montagem.Recno;
  o.Tipo = "Montagem";
  o.PrazoSolucao = QDateTime(QDate(2026, 12, 22), QTime(10, 0));
  o.Recno = GravaOcorrencia(sessao, false, o, {});
  const LinhaOcorrencia assistencia = LeOcorrencias(c(), false, montagem.Recno).value(0);
  e.B.executa("update etmanutencao set observacao='ligar antes'");
  o.Observacao = "trocar a porta";
  GravaOcorrencia(sessao, false, o, assistencia);

  const QStringList avisos = p.roteiro.textos();
  ASSERT_EQ(avisos.size(), 3) << avisos.join("\n").toStdString();
  for (const QString& a : avisos) EXPECT_TRUE(a.startsWith("Ana, outra estação alterou")) << a.toStdString();
  const QString log = valor("select concat('lg', date_format(now(), '%m%Y'))");
  EXPECT_EQ(linhas("select concat(operacao,'|',usuario,'|',empresa) from " + log +
                   " where operacao like 'Altera%' order by 1"),
            (QStringList{"Alteração Arquivo|Ana|LOJA", "Alteração Simultânea|Ana|LOJA", "Alteração Simultânea|Ana|LOJA",
                         "Alteração Simultânea|Ana|LOJA"}));
}

TEST_F(EntregaTest, FalhaDepoisDaEntregaNaoDeixaLinha) {
  produto("A", 5, "EstoqueExtra3='montar'");
  venda("LOJA", "VN-000011", "MARIA", {"A"});
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.contains("insert into etmontagem") ? 1064 : 0; });
  const ResultadoEntrega r =
      GravaEntrega(s(), {0, "LOJA", "VN-000011", "", QDate(2026, 12, 20), QDate(), QDate(2026, 12, 21), 7, 0}, {});
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(valor("select count(*) from etentrega"), "0");
  EXPECT_EQ(valor("select count(*) from etmontagem"), "0");
}

// The assembly form the customer signs lists the items still delivered: a line
// removed from the sale, or given back in an exchange, after its assembly row
// was made is not declared assembled; with none left the form is refused.
TEST_F(EntregaTest, FormularioDeMontagemSoComItensQueContinuamNaVenda) {
  venda("LOJA", "VN-000016", "MARIA", {"A", "B", "C", "D"});
  const LinhaEntrega e = montagem("VN-000016", "MARIA");
  p.executa("update vendadet set tipo='R' where codigo='B'");
  p.executa("update vendadet set tipo='X' where codigo='C'");
  p.executa("update vendadet set detalhada='[Troca] D' where codigo='D'");
  const FormularioMontagem f = MontaFormularioMontagem(c(), c(), "tmpformmontagem", e, "TONHO");
  EXPECT_TRUE(f.Ok()) << f.Erro.toStdString();
  EXPECT_EQ(f.Itens, 1);
  EXPECT_EQ(linhas("select codigo from tmpformmontagem"), QStringList{"A"});
  // Another shop's customer of the name (entered first): the form gives the
  // address and phone of the sale's company's customer.
  p.executa("insert into cliente (fantasia,endereco,numero,foneresidencial,empresa) values "
            "('MARIA','Rua Errada','9','7199990000','FILIAL'),('MARIA','Rua da Loja','5','7133334444','LOJA')");
  const FormularioMontagem loja = MontaFormularioMontagem(c(), c(), "tmpformmontagem", e, "TONHO");
  EXPECT_EQ(loja.Endereco + u'|' + loja.Telefone, "Rua da Loja 5|7133334444");
  p.executa("update vendadet set tipo='R' where codigo='A'");
  EXPECT_EQ(MontaFormularioMontagem(c(), c(), "tmpformmontagem", e, "TONHO").Erro,
            ", não existem itens lançados para a montagem !!!");
  p.executa("drop table tmpformmontagem");
}

// Another shop's customer bears the sale's customer's name (FILIAL's, entered
// first): the assembly form gives the address and phone of the sale's
// company's customer, where it gave the other's.
TEST_F(EntregaTest, FormularioDeMontagemComOClienteDaEmpresaDaVenda) {
  venda("LOJA", "VN-000017", "DUPLA", {"A"});
  const LinhaEntrega e = montagem("VN-000017", "DUPLA");
  p.executa("insert into cliente (fantasia,endereco,fonecomercial,empresa) values ('DUPLA','Rua Errada','1111','FILIAL'),"
            "('DUPLA','Rua Certa','2222','LOJA')");
  const FormularioMontagem f = MontaFormularioMontagem(c(), c(), "tmpformmontagem", e, "TONHO");
  EXPECT_TRUE(f.Ok()) << f.Erro.toStdString();
  EXPECT_TRUE(f.Endereco.contains("Rua Certa")) << f.Endereco.toStdString();
  EXPECT_TRUE(f.Telefone.contains("2222")) << f.Telefone.toStdString();
  p.executa("drop table tmpformmontagem");
}

TEST_F(EntregaTest, ExclusaoRecusadaEnquantoHaDependentesEFabricante) {
  produto("A", 5, "fornecedor='Móveis Sul'");
  venda("LOJA", "VN-000012", "MARIA", {"A"});
  const QString e = entrega("empresa,numero,prazoentrega", "'LOJA','VN-000012','2026-12-20'");
  EXPECT_TRUE(RecusaExcluirEntrega(c(), e.toLongLong()).isEmpty());
  const QString item = valor("select recno from vendadet");
  p.executa(QString("insert into etmontagem (id_entrega,id_vendadet) values (%1,%2)").arg(e, item));
  const QString m = valor("select recno from etmontagem");
  EXPECT_TRUE(RecusaExcluirEntrega(c(), e.toLongLong()).startsWith(", não é possível excluir a entrega pois"));
  EXPECT_TRUE(RecusaExcluirMontagem(c(), m.toLongLong()).isEmpty());
  p.executa(QString("insert into etfabrica (id_montagem) values (%1)").arg(m));  // factory rows do not block
  EXPECT_TRUE(RecusaExcluirMontagem(c(), m.toLongLong()).isEmpty());
  p.executa(QString("insert into etmanutencao (id_montagem,tipo) values (%1,'Entrega')").arg(m));
  EXPECT_TRUE(RecusaExcluirMontagem(c(), m.toLongLong()).contains("assintência técnica associado"));

  // An assistance row written by the window, stamped by the server; then the
  // stages deleted in order free the delivery.
  DadosOcorrencia o;
  o.IdMontagem = m.toLongLong();
  o.IdUsuario = 7;
  o.Tipo = "Montagem";
  o.PrazoSolucao = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
  const qint64 a = GravaOcorrencia(s(), false, o, {});
  EXPECT_EQ(valor(QString("select concat(tipo,'|',prazosolucao,'|',id_usuario,'|',registrodatahora is not null) "
                          "from etmanutencao where recno=%1").arg(a)),
            "Montagem|2026-12-20 10:00:00|7|1");
  p.executa("delete from etmanutencao where tipo='Entrega'");
  ExcluiLinhaEntrega(c(), Etapa::Assistencia, a);
  EXPECT_TRUE(RecusaExcluirMontagem(c(), m.toLongLong()).isEmpty());
  ExcluiLinhaEntrega(c(), Etapa::Montagem, m.toLongLong());
  EXPECT_TRUE(RecusaExcluirEntrega(c(), e.toLongLong()).isEmpty());
  ExcluiLinhaEntrega(c(), Etapa::Entrega, e.toLongLong());
  EXPECT_EQ(valor("select count(*) from etentrega"), "0");

  const qint64 i = item.toLongLong();
  EXPECT_TRUE(MontagemDoFabricante(c(), i, "LOJA", ""));
  EXPECT_TRUE(MontagemDoFabricante(c(), i, "LOJA", "MÓVEIS SUL"));
  EXPECT_FALSE(MontagemDoFabricante(c(), i, "LOJA", "Móveis"));
  EXPECT_FALSE(MontagemDoFabricante(c(), i, "OUTRA", "Móveis Sul"));  // no product of that company
}

TEST(EntregaRegras, ValoresDigitadosEOcorrencias) {
  const struct {
    const char* Texto;
    bool ComHora, Valida, Vazia;
  } datas[] = {{"  /  /    ", false, true, true},   {"  /12/2026", false, true, true},
               {" 1/12/2026", false, true, false},
               {"31/02/2024", false, false, true},  {"29/02/2024", false, true, false},
               {"10/12/2026 14:30", true, true, false}, {"10/12/2026 25:00", true, false, true},
               {"10/12/2026", true, true, false}};
  for (const auto& d : datas) {
    const DataDigitada r = LeDataDigitada(QString::fromUtf8(d.Texto), d.ComHora);
    EXPECT_EQ(r.Valida, d.Valida) << d.Texto;
    EXPECT_EQ(!r.Valor.isValid(), d.Vazia) << d.Texto;
  }
  // A typed type stands for the item it is or begins, whatever its case and
  // accents; one that begins none is refused (empty).
  const struct {
    const char *Digitado, *Item;
  } tipos[] = {{"mont", "Montagem"}, {"fábrica", "Fábrica"}, {"FABRICA", "Fábrica"}, {"mal", "Mal uso"},
               {"Entrega", "Entrega"}, {"xyz", ""},         {"uso", ""},             {"", ""}};
  for (const auto& t : tipos)
    EXPECT_EQ(TipoOcorrenciaDaLista(QString::fromUtf8(t.Digitado)), QString::fromUtf8(t.Item)) << t.Digitado;

  const QDateTime prazo(QDate(2026, 12, 20), QTime(10, 0));
  EXPECT_EQ(ConfereOcorrencia(false, false, prazo, "Entrega").Mensagem, ", defina primeiro a montagem !!!");
  EXPECT_EQ(ConfereOcorrencia(false, true, {}, "Entrega").Coluna, "prazosolucao");
  EXPECT_EQ(ConfereOcorrencia(false, true, prazo, " ").Mensagem, ", obrigatório colocar o tipo de ocorrência !!!");
  EXPECT_FALSE(ConfereOcorrencia(true, true, prazo, "").Recusa());  // the factory row has no type
  EXPECT_EQ(ConfereOcorrencia(true, true, {}, "").Mensagem, ", obrigatório colocar o prazo de solução !!!");

  EXPECT_EQ(NumeroFormularioMontagem("VN-000123"), "000123");
}

// The list: four deliveries, two with assembly rows and assistance calls, the
// driver and the assembler both rows of vendedor; today is 17/12/2026.
class FiltroEntregaTest : public EntregaTest {
protected:
  void SetUp() override {
    EntregaTest::SetUp();
    p.executa("insert into vendedor (id_vendedor,apelido,tipo,empresa) values (2,'JOAO','motorista','LOJA'),"
              "(3,'PEDRO','motorista','LOJA'),(4,'MARIO','montador','LOJA'),(5,'LUIS','montador','LOJA')");
    venda("LOJA", "VN-000001", "MARIA SILVA");
    venda("LOJA", "VN-000002", "JOSE");
    venda("LOJA", "VN-000003", "MARIA ROSA");
    venda("OUTRA", "VN-000001", "CARLOS");
    const QString e1 = entrega("empresa,numero,prazoentrega,dataentrega,datamontagem,id_motorista,observacao",
                               "'LOJA','VN-000001','2026-12-10','2026-12-12','2026-12-15',2,'frágil'");
    entrega("empresa,numero,prazoentrega,id_motorista,observacao", "'LOJA','VN-000002','2026-12-20',3,''");
    const QString e3 = entrega("empresa,numero,prazoentrega,dataentrega,id_motorista",
                               "'LOJA','VN-000003','2026-12-05','2026-12-05',2");
    entrega("empresa,numero,prazoentrega,id_motorista", "'OUTRA','VN-000001','2026-12-10',3");
    p.executa(QString("insert into etmontagem (id_entrega,id_montador) values (%1,4),(%1,4),(%2,5)").arg(e1, e3));
    const QStringList m = linhas("select recno from etmontagem order by recno");
    p.executa(QString("insert into etmanutencao (id_montagem,tipo,prazosolucao,solucionado) values "
                      "(%1,'Entrega','2026-12-01 10:00',null),(%2,'Montagem','2026-12-01 10:00','2026-12-03'),"
                      "(%3,'Entrega','2026-12-20 10:00',null),(%3,'Mal uso','2026-12-10 10:00','2026-12-09')")
                  .arg(m[0], m[1], m[2]));
  }
  QStringList lista(const FiltroEntrega& F) {
    QStringList r;
    for (const auto& l : estmovdb::LeLinhas(c(), MontaFiltroEntrega(F, QDate(2026, 12, 17)).Sql,
                                            MontaFiltroEntrega(F, QDate(2026, 12, 17)).Parametros))
      r << l.Texto("empresa") + u'/' + l.Texto("numero").right(1);
    r.sort();
    return r;
  }
};

TEST_F(FiltroEntregaTest, CadaFiltroECombinacoesListamCadaEntregaUmaVez) {
  const QDate ano0(2026, 1, 1), ano1(2026, 12, 31);
  using A = FiltroAssistencia;
  const struct {
    const char* Caso;
    FiltroEntrega F;
    QStringList Esperado;
  } casos[] = {
      {"nenhum", {}, {"LOJA/1", "LOJA/2", "LOJA/3", "OUTRA/1"}},
      {"numero", {.Numero = "VN-000001"}, {"LOJA/1", "OUTRA/1"}},
      {"empresa", {.Empresa = "LOJA"}, {"LOJA/1", "LOJA/2", "LOJA/3"}},
      {"numero e empresa", {.Numero = "VN-000001", .Empresa = "LOJA"}, {"LOJA/1"}},
      {"cliente", {.NomeCliente = "MARIA"}, {"LOJA/1", "LOJA/3"}},
      {"cliente com aspa", {.NomeCliente = "MARIA' or '1'='1"}, {}},
      {"motorista", {.Motorista = "JOAO"}, {"LOJA/1", "LOJA/3"}},
      {"montador", {.Montador = "MARIO"}, {"LOJA/1"}},
      {"motorista e montador", {.Motorista = "JOAO", .Montador = "LUIS"}, {"LOJA/3"}},
      {"cliente e motorista sem montagem", {.NomeCliente = "JOSE", .Motorista = "PEDRO"}, {"LOJA/2"}},
      {"prazo", {.PrazoInicio = QDate(2026, 12, 1), .PrazoFim = QDate(2026, 12, 10)}, {"LOJA/1", "LOJA/3", "OUTRA/1"}},
      {"entrega", {.EntregaInicio = QDate(2026, 12, 6)}, {"LOJA/1"}},
      {"montagem", {.MontagemInicio = QDate(2026, 12, 15), .MontagemFim = QDate(2026, 12, 15)}, {"LOJA/1"}},
      {"fora do prazo", {.EntregaAtrasada = true}, {"LOJA/1"}},
      {"observacao", {.Observacao = true}, {"LOJA/1"}},
      {"assistencia sem radio", {.AssistenciaInicio = ano0, .AssistenciaFim = ano1}, {"LOJA/1", "LOJA/3"}},
      {"pendente atraso", {.AssistenciaInicio = ano0, .AssistenciaFim = ano1, .Assistencia = A::PendenteAtraso}, {"LOJA/1"}},
      {"pendente no prazo", {.AssistenciaInicio = ano0, .AssistenciaFim = ano1, .Assistencia = A::PendenteNoPrazo}, {"LOJA/3"}},
      {"concluido atraso", {.AssistenciaInicio = ano0, .AssistenciaFim = ano1, .Assistencia = A::ConcluidoAtraso}, {"LOJA/1"}},
      {"concluido no prazo", {.AssistenciaInicio = ano0, .AssistenciaFim = ano1, .Assistencia = A::ConcluidoNoPrazo}, {"LOJA/3"}},
      {"assistencia so com uma data", {.AssistenciaInicio = ano0, .Assistencia = A::PendenteAtraso}, {"LOJA/1", "LOJA/2", "LOJA/3", "OUTRA/1"}},
      {"tudo junto", {.NomeCliente = "MARIA", .Motorista = "JOAO", .Montador = "MARIO", .AssistenciaInicio = ano0,
                      .AssistenciaFim = ano1, .Assistencia = A::PendenteAtraso}, {"LOJA/1"}},
  };
  for (const auto& k : casos) EXPECT_EQ(lista(k.F), k.Esperado) << k.Caso;
}

TEST(EntregaRegras, DescricaoDoFiltro) {
  FiltroEntrega f{.Numero = "VN-1", .Empresa = "LOJA", .Motorista = "JOAO", .Montador = "MARIO",
                  .PrazoInicio = QDate(2026, 12, 1), .AssistenciaInicio = QDate(2026, 1, 1),
                  .AssistenciaFim = QDate(2026, 12, 31), .Observacao = true,
                  .Assistencia = FiltroAssistencia::PendenteAtraso};
  EXPECT_EQ(MontaFiltroEntrega(f, QDate(2026, 12, 17)).Descricao,
            "(numero +/- VN-1)(empresa=LOJA)(motorista=JOAO)(prazo>=01/12/2026)(Pendente atraso)(Prazo>=01/01/2026)"
            "(Prazo<=31/12/2026)(Prazo<17/12/2026)(Observação preenchida)(montador=MARIO)");
}

}  // namespace
}  // namespace kvtest
