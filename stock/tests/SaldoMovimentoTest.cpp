// Balances by movement type, batches, grids and serials; document items with
// their stock effect and their removal; the posting scope around them.
#include "stock/tests/EstoqueTeste.h"

#include <QImage>
#include <functional>

#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/KvBancoErro.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/EstMovSessao.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

using SaldoTest = EstoqueTeste;

// The rows of one tax code, in place of those it had, in the order given.
void linhasDoTributo(Partida& p, const char* Codigo, const char* Linhas) {
  p.executa(QStringLiteral("delete from tributo where codigo='%1'").arg(QLatin1String(Codigo)));
  p.executa(QStringLiteral("insert into tributo (empresa,codigo,tipotributo,modbcst) values ") +
            QString::fromUtf8(Linhas));
}

TEST_F(SaldoTest, DirecaoDeCadaTipoDeMovimento) {
  struct Caso {
    const char* tipo;
    const char* operacao;
    const char* saldo;
  };
  // Balance 10, quantity 3.
  const Caso casos[] = {{"1", "", "7"},   {"1", "excluir", "13"}, {"7", "", "13"},       {"7", "EXCLUIR", "7"},
                        {"3", "+", "10"}, {"3", "", "10"},        {"", "+", "13"},       {"", "qualquer", "7"},
                        {"", "", "10"},   {"2", "-", "7"},        {"R", "excluir", "10"}};
  for (const Caso& c : casos) {
    p.executa("delete from estoque");
    produto("A", 10);
    MovimentaSaldoEstoque(QString(), "LOJA", "codigo", "A", 3, QString::fromLatin1(c.tipo),
                          QString::fromLatin1(c.operacao));
    EXPECT_EQ(saldo("A"), QString::fromLatin1(c.saldo)) << c.tipo << " " << c.operacao;
  }
  // A service moves only when named by its recno.
  produto("S", 0, "tipoproduto='Serviço'");
  MovimentaSaldoEstoque(QString(), "LOJA", "codigo", "S", 2, "1", QString());
  EXPECT_EQ(saldo("S"), "0");
  MovimentaSaldoEstoque(valor("select recno from estoque where codigo='S'"), "LOJA", "codigo", "S", 2, "1", QString());
  EXPECT_EQ(saldo("S"), "-2");
  // A reservation also rebuilds the reserved quantities.
  p.executa(
      "insert into venda (empresa,numero,tipo,data,pedidofim) values ('LOJA','RS-1','H','2026-01-01','2026-12-31')");
  p.executa("insert into vendadet (empresa,numero,tipo,codigo,qtde) values ('LOJA','RS-1','H','A',4)");
  MovimentaSaldoEstoque(QString(), "LOJA", "codigo", "A", 4, "H", QString());
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A'"), "4");
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

TEST_F(SaldoTest, LotesGradesESeriais) {
  produto("A", 10);
  // Batches: relative changes, refusals without a message, the missing batch told.
  EXPECT_FALSE(AtualizaSaldoValidade("+", "LOJA", "A", "L1", "", "Venda", 2));  // empty batch table
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',5)");
  EXPECT_TRUE(AtualizaSaldoValidade("+", "LOJA", "A", "L1", "", "Venda", 2));
  EXPECT_TRUE(AtualizaSaldoValidade("-", "LOJA", "A", "L1", "", "Venda", 0.5));
  EXPECT_TRUE(AtualizaSaldoValidade("?", "LOJA", "A", "L1", "", "Venda", 9));
  EXPECT_FALSE(AtualizaSaldoValidade("+", "LOJA", "A", "L1", "", "Locação", 2));
  EXPECT_FALSE(AtualizaSaldoValidade("+", "LOJA", "A", " ", "", "Venda", 2));
  EXPECT_TRUE(p.roteiro.mensagens().empty());
  EXPECT_FALSE(AtualizaSaldoValidade("+", "LOJA", "A", "L9", "", "Venda", 2));
  EXPECT_EQ(textos(), QStringList{"Ana não foi encontrado o registro de validade para [LOJA,A,L9] !!!"});
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade where lote='L1'"), "6.5");

  // Grid: entries minus exits; production only once concluded; the till's row.
  const QString idEstoque = valor("select recno from estoque where codigo='A'");
  p.executa(QStringLiteral("insert into grade (id_estoque,codigofornecedor) values (%1,'789A')").arg(idEstoque));
  const QString grade = valor("select recno from grade");
  EXPECT_EQ(SaldoGrade(grade), 0);
  p.executa("insert into produtos (numero,dataconclusao) values ('OP-1',null)");
  const QString op = valor("select recno from produtos");
  p.executa(
      QStringLiteral("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde) values "
                     "('vendadet','x',%1,'2',5),('vendadet','x',%1,'1',2),('osdet','x',%1,'3',7),"
                     "('produtos','%2',%1,'Z',4)")
          .arg(grade, op));
  EXPECT_EQ(SaldoGrade(grade), 3);
  p.executa("update produtos set dataconclusao=now()");
  EXPECT_EQ(SaldoGrade(grade), 7);
  EXPECT_FALSE(GravaGradeMovimento("789A", "LOJA", 8, "caixa"));
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, quantidade solicitada maior que a disponível !!!");
  EXPECT_TRUE(GravaGradeMovimento("789A", "LOJA", 7, "outra"));  // nothing stored
  // The till's movement waits for its item, then takes the item's own id: not the
  // highest plus one, which the item of a deleted last row does not get.
  p.executa(QStringLiteral("insert into %1 (recno,codigo) values (41,'A')").arg(itens()));
  p.executa(QStringLiteral("delete from %1 where recno=41").arg(itens()));
  EXPECT_TRUE(GravaGradeMovimento("789A", "LOJA", 2, "caixa"));
  EXPECT_EQ(CodigoProdutoEscolhido, "A");
  const QString movimento =
      "select concat_ws('|',tabela,id_vendadet,tipo,cast(qtde as double),codigo,maquina) from grademovimento where "
      "id_vendadet<>'x' and tipo='1'";
  EXPECT_EQ(linhas(movimento), QStringList{"itbalcao|novo|1|2|A|a0"});
  p.executa(QStringLiteral("insert into %1 (codigo) values ('A')").arg(itens()));
  LigaGradeAoItem(SessaoDoPrograma(), valor(QStringLiteral("select max(recno) from %1").arg(itens())));
  EXPECT_EQ(linhas(movimento), QStringList{"itbalcao|42|1|2|A|a0"});
  // A movement whose item was never written goes.
  EXPECT_TRUE(GravaGradeMovimento("789A", "LOJA", 1, "caixa"));
  DescartaGradePendente(SessaoDoPrograma());
  EXPECT_EQ(linhas(movimento), QStringList{"itbalcao|42|1|2|A|a0"});
  EXPECT_FALSE(GravaGradeMovimento("nao existe", "LOJA", 1, "caixa"));

  // Serials: a sold serial goes back to stock with its purchase.
  p.executa(
      "insert into seriecp (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','CP-1'),('LOJA','S2','A','CP-2')");
  p.executa(
      "insert into serievn (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','VN-1'),('LOJA','S2','A','VN-1'),"
      "('LOJA','S3','A','VN-2')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',2,'1')");
  EstornaSeriaisVenda("LOJA", "", "", "vendadet", "VN-1");
  EXPECT_EQ(linhas("select concat(codigobarra,'=',numero) from serie order by codigobarra"),
            (QStringList{"S1=CP-1", "S2=CP-2"}));
  // A serial given back by its bar code alone is the store's own: another
  // store's sale of the same bar code stays sold, and nothing comes to this
  // store's stock.
  EstornaSeriaisVenda("LOJA", "", "S3", "", "");  // no purchase: forgotten, not in stock
  EXPECT_EQ(valor("select count(*) from serievn"), "0");
  EXPECT_EQ(valor("select count(*) from serie"), "2");
  // A serial given back by its bar code alone is the store's own: another
  // store's sale of that bar code keeps its serial.
  p.executa("insert into seriecp (empresa,codigobarra,codigo,numero) values ('OUTRA','S5','A','CP-9')");
  p.executa("insert into serievn (empresa,codigobarra,codigo,numero) values ('OUTRA','S5','A','VN-9')");
  EstornaSeriaisVenda("LOJA", "", "S5", "", "");
  EXPECT_EQ(linhas("select concat(empresa,'=',numero) from serievn"), QStringList{"OUTRA=VN-9"});
  EXPECT_EQ(valor("select count(*) from serie"), "2");
}

// A document with two lines of the product (and a removed one) gives each of its
// serials back once: the lines joined each serial as many times, and it went
// into stock twice; a serial already back in stock is not put there again.
TEST_F(SaldoTest, SeriaisDeDuasLinhasDoProdutoVoltamUmaVez) {
  p.executa("insert into seriecp (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','CP-1'),"
            "('LOJA','S2','A','CP-1'),('LOJA','S3','A','CP-1')");
  p.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S3','A','CP-1')");
  p.executa("insert into serievn (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','VN-1'),"
            "('LOJA','S2','A','VN-1'),('LOJA','S3','A','VN-1')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',1,'1'),"
            "('LOJA','VN-1','A',2,'1'),('LOJA','VN-1','A',1,'R')");
  EstornaSeriaisVenda("LOJA", "", "", "vendadet", "VN-1");
  EXPECT_EQ(linhas("select concat(codigobarra,'=',numero) from serie order by codigobarra"),
            (QStringList{"S1=CP-1", "S2=CP-1", "S3=CP-1"}));
  EXPECT_EQ(valor("select count(*) from serievn"), "0");
}

// A cancelled note's item gives each of its serials back once, read under lock:
// a serial 12 launched on the item just before was deleted from the sale
// without coming back to stock (gone for good), and a serial the stock already
// held went in a second time.
TEST_F(SaldoTest, ItemVendidoDevolveCadaSerialUmaVezSobTrava) {
  produto("A", 10);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',3,'1')");
  p.executa("insert into seriecp (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','CP-1'),"
            "('LOJA','S2','A','CP-1'),('LOJA','S3','A','CP-1')");
  p.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S2','A','CP-1'),"
            "('LOJA','S3','A','CP-1')");
  p.executa("insert into serievn (empresa,codigobarra,codigo,numero) values ('LOJA','S1','A','VN-1'),"
            "('LOJA','S3','A','VN-1')");
  DuasEstacoes e(p.amb);
  AntesDoComando meio([](const QString& Sql) { return Sql.contains(QLatin1String("serievn")); },
                      [&] {
                        e.B.executa("insert into serievn (empresa,codigobarra,codigo,numero,maquina) values "
                                    "('LOJA','S2','A','VN-1','12')");
                        e.B.executa("delete from serie where codigobarra='S2'");
                      });
  EstornaItemVendido("vendadet", valor("select recno from vendadet"));
  EXPECT_EQ(linhas("select concat(codigobarra,'=',numero) from serie order by codigobarra"),
            (QStringList{"S1=CP-1", "S2=CP-1", "S3=CP-1"}));
  EXPECT_EQ(valor("select count(*) from serievn"), "0");
  EXPECT_EQ(saldo("A"), "13");
}

// The grid movement of a till's session follows the session, not the program:
// its negative stock setting (the program allows negative stock), its user in
// the refusal, its workstation's mark on the waiting row; it answers the
// product's code and leaves the program's chosen product as it was.
TEST_F(SaldoTest, GradeNaSessaoSegueASessao) {
  produto("A", 10);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque where codigo='A'");
  p.executa("insert into grademovimento (id_vendadet,id_grade,tipo,qtde) select 'x',recno,'2',1 from grade");
  EstoqueNegativo = true;
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Login.Apelido = QStringLiteral("Bia");
  s.Maquina = QStringLiteral("b2");
  s.Config.EstoqueNegativo = false;
  const QString escolhido = CodigoProdutoEscolhido;
  EXPECT_EQ(GravaGradeMovimento(s, "789A", "LOJA", 2, "caixa"), std::nullopt);
  EXPECT_EQ(textos(), QStringList{"Bia, quantidade solicitada maior que a disponível !!!"});
  // A return brings its goods into the cell: never held against its balance.
  EXPECT_EQ(GravaGradeMovimento(s, "789A", "LOJA", 2, "troca"), std::optional<QString>("A"));
  EXPECT_EQ(textos().size(), 1);
  EXPECT_EQ(CodigoProdutoEscolhido, escolhido);
  EXPECT_EQ(linhas("select concat_ws('|',tabela,id_vendadet,tipo,cast(qtde as double),codigo,maquina) from "
                   "grademovimento where id_vendadet<>'x'"),
            QStringList{"itbalcao|novo|7|2|A|b2"});
  // The waiting movement is the session's workstation's: its item takes it, and
  // a second one is dropped in the session, whatever the program's number says.
  LigaGradeAoItem(s, "41");
  EXPECT_EQ(GravaGradeMovimento(s, "789A", "LOJA", 1, "troca"), std::optional<QString>("A"));
  DescartaGradePendente(s);
  EXPECT_EQ(linhas("select concat_ws('|',tabela,maquina,id_vendadet) from grademovimento where id_vendadet<>'x'"),
            QStringList{"itbalcao|b2|41"});
}

// Two tills selling a cell's last unit: 12 holds the cell and stores its
// waiting exit while a0's till asks for the same unit. a0 waits for the cell,
// then counts 12's exit and refuses, storing nothing.
TEST_F(SaldoTest, UltimaUnidadeDaGradeVendidaNoutroCaixa) {
  kvtest::DuasEstacoes e(p.amb);
  produto("A", 10);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque where codigo='A'");
  const QString grade = valor("select recno from grade");
  p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde) values ('vendadet','x'," + grade +
            ",'2',1)");
  SessaoCaixa a = e.A.Sessao(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  a.Config.EstoqueNegativo = false;
  std::optional<QString> vendeu = QStringLiteral("?");
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from grade where recno=" + grade + " for update",
       "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero,maquina) values "
       "('itbalcao','novo'," + grade + ",'1',1,'A','LOJA','','12')"},
      "for update", [&] { vendeu = GravaGradeMovimento(a, "789A", "LOJA", 1, "caixa"); }));
  EXPECT_EQ(vendeu, std::nullopt);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, quantidade solicitada maior que a disponível !!!");
  EXPECT_EQ(linhas("select concat_ws('|',maquina,tipo,cast(qtde as double)) from grademovimento where "
                   "id_vendadet<>'x'"),
            QStringList{"12|1|1"});
}

// 12 deletes a cell with no movement (its product's grid made anew) and holds
// it while a0's till sells it with negative stock allowed, or takes it back in
// a return: a0 waits for the cell, finds it gone and stores nothing, saying so,
// where the movement was stored on a cell no longer there.
TEST_F(SaldoTest, CelulaExcluidaNoutraEstacaoNaoRecebeMovimento) {
  const struct {
    const char* nome;
    const char* origem;
    bool negativo;
  } casos[] = {{"venda com estoque negativo", "caixa", true}, {"troca", "troca", false}};
  produto("A", 10);
  kvtest::DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from grademovimento");
    p.executa("delete from grade");
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque where codigo='A'");
    const QString grade = valor("select recno from grade");
    SessaoCaixa a = e.A.Sessao(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    a.Config.EstoqueNegativo = c.negativo;
    std::optional<QString> vendeu = QStringLiteral("?");
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({"delete from grade where recno=" + grade}, "for update", [&] {
      vendeu = GravaGradeMovimento(a, "789A", "LOJA", 1, QLatin1String(c.origem));
    }));
    EXPECT_EQ(vendeu, std::nullopt);
    EXPECT_EQ(p.roteiro.ultima().texto,
              "Ana, a célula da grade [789A] foi excluída em outra estação, escolha o item outra vez, nada foi "
              "gravado !!!");
    EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
  }
}

// The waiting grid movement is tied to its item and dropped in the program's
// session it is given: its workstation on its connection, whatever user,
// workstation and company the program holds now.
TEST_F(SaldoTest, GradePendenteSegueASessaoDoPrograma) {
  produto("A", 10);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'789A' from estoque where codigo='A'");
  const SessaoCaixa caixa = SessaoCaixaDosGlobais(SessaoDoPrograma());
  const SessaoPrograma sessao = SessaoDoPrograma();
  ProgramaAoContrario contrario;
  ASSERT_EQ(GravaGradeMovimento(caixa, "789A", "LOJA", 2, "troca"), std::optional<QString>("A"));
  LigaGradeAoItem(sessao, "41");
  ASSERT_EQ(GravaGradeMovimento(caixa, "789A", "LOJA", 1, "troca"), std::optional<QString>("A"));
  DescartaGradePendente(sessao);
  EXPECT_EQ(linhas("select concat_ws('|',tabela,maquina,id_vendadet,cast(qtde as double)) from grademovimento"),
            QStringList{"itbalcao|" + caixa.Maquina + "|41|2"});
}

// The till's and the movement's sessions are made from the program session
// they are given, whatever the program holds meanwhile: its user, company,
// workstation, settings table, system, module, connections, rights, the
// workstation's options (the legal-name heading among them), the network
// options, the conversion fields, the companies' lists and the look.
TEST_F(SaldoTest, SessoesFeitasDaSessaoDoPrograma) {
  TZConnection outra, local, tmp;
  SessaoPrograma s = SessaoDoPrograma();
  s.Empresa = "FILIAL";
  s.Maquina = "07";
  s.TabelaConfig = "configgrl07";
  s.Sistema = "Pet";
  s.Modulo = "MODULO DA SESSAO";
  s.Rede = &outra;
  s.Local = &local;
  s.Tmp = &tmp;
  s.Direitos = QStringList{"direito-da-sessao"};
  s.OpcoesLocais = QStringList{"opcao-da-sessao"};
  if (!SessaoDoPrograma().OpcoesLocais.contains("imprimerazaosocial", Qt::CaseInsensitive))
    s.OpcoesLocais << "imprimerazaosocial";
  s.OpcoesRede = QStringList{"compracalculavenda"};
  s.CampoConversao = QStringList{"[DA SESSAO] (coluna)"};
  s.EmpresasVisiveis = QStringList{"FILIAL"};
  s.EmpresasGrupo = QStringList{"FILIAL", "LOJA"};
  s.Aparencia.Cor = 0x123456;
  s.Aparencia.CorFonte = 0x654321;
  s.Aparencia.CorFonteDegradee = 0x111111;
  QImage logo(2, 2, QImage::Format_RGB32);
  logo.fill(Qt::cyan);
  s.Aparencia.LogoEmpresa = s.Aparencia.LogoSistema = s.Aparencia.Degradee = logo;
  ProgramaAoContrario contrario;
  // What the program holds of those, the other way round too.
  kvtest::GuardaGlobal rede(Variaveis->ListaConfigRede, QStringList{"movimentoordemservicokm"});
  kvtest::GuardaGlobal conversao(Variaveis->CampoConversao, QStringList{"[DO PROGRAMA] (outra)"});
  kvtest::GuardaGlobal visiveis(Variaveis->EmpresaVisivel, QStringList{"OUTRA EMPRESA"});
  kvtest::GuardaGlobal grupo(Variaveis->EmpresaGrupo, QStringList{"OUTRA EMPRESA"});
  const SessaoMovimento m = SessaoMovimentoDoPrograma(s);
  const SessaoCaixa& c = m.Base;
  EXPECT_EQ(c.Apelido(), "Ana");
  EXPECT_EQ(QStringList({c.Empresa, c.Maquina, c.TabelaConfig, c.SistemaAtivo, c.Modulo}),
            QStringList({"FILIAL", "07", "configgrl07", "Pet", "MODULO DA SESSAO"}));
  EXPECT_EQ(c.Rede, &outra);
  EXPECT_EQ(c.Local, &local);
  EXPECT_EQ(c.Tmp, &tmp);
  EXPECT_EQ(c.Config.ListaDireitos, s.Direitos);
  EXPECT_EQ(c.Config.ListaConfigLocal, s.OpcoesLocais);
  EXPECT_EQ(c.Config.imprimerazaosocial, s.OpcoesLocais.contains("imprimerazaosocial"));
  EXPECT_TRUE(m.Config.compracalculavenda);
  EXPECT_FALSE(m.Config.movimentoordemservicokm);
  EXPECT_EQ(m.Config.CampoConversao, s.CampoConversao);
  EXPECT_EQ(m.EmpresasVisiveis, s.EmpresasVisiveis);
  EXPECT_EQ(m.EmpresasGrupo, s.EmpresasGrupo);
  EXPECT_EQ(QList<TColor>({c.Aparencia.Cor, c.Aparencia.CorFonte, c.Aparencia.CorFonteDegradee}),
            QList<TColor>({0x123456, 0x654321, 0x111111}));
  for (const QImage& i : {c.Aparencia.LogoEmpresa, c.Aparencia.LogoSistema, c.Aparencia.Degradee}) EXPECT_EQ(i, logo);
  // The till items' connection and the loaded settings' options and rights.
  EXPECT_EQ(ConexaoItensCaixa(s), &local);
  const ConfiguracaoCaixa config = ConfiguracaoCaixaDoPrograma(s);
  EXPECT_EQ(config.ListaConfigLocal, s.OpcoesLocais);
  EXPECT_EQ(config.ListaDireitos, s.Direitos);
}

// The units asked come as a product in double (3 packs of 0,1 kg are
// 0,30000000000000004): a balance of 0,3 covers them, on the places quantities
// keep, and no recount is offered for the stock that is there; 0,3001 is more.
TEST_F(SaldoTest, SaldoDaVendaNasCasasDaQuantidade) {
  produto("A", 0.3, "descricao='Arroz'");
  const struct {
    double qtde;
    bool aceita;
  } casos[] = {{0.3, true}, {0.1 * 3, true}, {0.3001, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.qtde);
    p.roteiro.limpa();
    if (!c.aceita) p.roteiro.responde("NAO");
    EXPECT_EQ(TestaSaldoVenda("", "LOJA", "A", c.qtde), c.aceita);
    EXPECT_EQ(textos().isEmpty(), c.aceita);
  }
}

TEST_F(SaldoTest, TestesDeSaldoDaVenda) {
  produto("A", 2, "descricao='Caneta',minimo=5");
  produto("I", 9, "ativo='N'");
  produto("K", 1.5, "unidade='CX'");
  ASSERT_EQ(valor("select ativo from estoque where codigo='I'"), "N");
  EXPECT_TRUE(TestaSaldoVenda("", "LOJA", "TXSERVICO", 9));
  EXPECT_TRUE(TestaSaldoVenda("", "LOJA", "A", 2));
  p.roteiro.responde("NAO");
  EXPECT_FALSE(TestaSaldoVenda("", "LOJA", "A", 3));
  EXPECT_EQ(textos(), (QStringList{"Ana, [Caneta] solicitado [ 3 ] Disponível [ 2 ] , está definido na configuração "
                                   "não permitir venda sem saldo.",
                                   "Ana, deseja que reconte o código [ A LOJA] ?"}));
  p.roteiro.limpa();
  EXPECT_FALSE(TestaSaldoVenda("", "LOJA", "I", 1));
  EXPECT_FALSE(TestaSaldoVenda("", "LOJA", "Z", 1));
  EXPECT_EQ(textos(), (QStringList{"Ana, ítem [LOJA I] Inativo. Verifique no cadastro de estoque !!!",
                                   "Ana, ítem [ LOJA;Z] não encontrado na tabela de estoque, verifique !!!"}));
  p.roteiro.limpa();
  // The recount answered "SIM": the movements say 5 units came in.
  p.executa(
      "insert into vendadet (empresa,numero,codigo,unidade,qtde,tipo,data) values ('LOJA','CP-1','A','UN',5,'2',"
      "'2026-01-01')");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  EXPECT_TRUE(TestaSaldoVenda("", "LOJA", "A", 3));
  EXPECT_EQ(saldo("A"), "5");
  EXPECT_EQ(p.roteiro.alertas(), (QStringList{"Recontando Produto código=A  Empresa:LOJA", ""}));
  p.roteiro.limpa();

  EstoqueNegativo = true;
  EXPECT_TRUE(TestaSaldoVenda("", "LOJA", "A", 300));
  EXPECT_FALSE(TestaSaldoVenda("", "LOJA", "I", 1));
  p.executa("update estoque set codigofornecedor='789' where codigo='A'");
  EXPECT_TRUE(TestaSaldoVenda("", "LOJA", "789", 1));
  EstoqueNegativo = false;

  EXPECT_FALSE(TestaSaldoNegativo("LOJA", "K", 2));
  EXPECT_TRUE(TestaSaldoItens("select 'R' as tipo,99 as qtde,'K' as codigo,'LOJA' as empresa"));
  UnidadeInteira = QStringLiteral("CX,PC");
  EXPECT_FALSE(TestaQtdeInteira("LOJA", "K", 2.5));
  EXPECT_TRUE(TestaQtdeInteira("LOJA", "K", 2.0));
  EXPECT_TRUE(TestaQtdeInteira("LOJA", "A", 2.5));
  AlertaSaldoNegativo = false;
  p.roteiro.limpa();
  AvisaEstoqueMinimo("A", "LOJA");
  EXPECT_TRUE(textos().isEmpty());
  p.executa("update estoque set minimo=6 where codigo='A'");
  AvisaEstoqueMinimo("A", "LOJA");
  EXPECT_EQ(textos(), QStringList{"Ana, estoque abaixo do mínimo. Saldo [ 5 ] Estoque Mínimo [ 6 ] !!!"});
  // The till's form follows its session's option and user, whatever the program's.
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Login.Apelido = QStringLiteral("Bia");
  for (const bool desligado : {false, true}) {
    s.Config.AlertaSaldoNegativo = desligado;
    AlertaSaldoNegativo = !desligado;
    p.roteiro.limpa();
    AvisaEstoqueMinimoLido(s, "Produto", 5, 6);
    EXPECT_EQ(textos(), desligado ? QStringList()
                                  : QStringList{"Bia, estoque abaixo do mínimo. Saldo [ 5 ] Estoque Mínimo [ 6 ] !!!"});
  }
}

// A balance covers a quantity computed in double when it does on the
// quantity's places: 0,3 covers 0,1 times 3 and 0,1 + 0,2; 0,2999 does not.
TEST_F(SaldoTest, SaldoNegativoNasCasasDaQuantidade) {
  produto("Q", 0.3);
  const struct {
    double qtde;
    bool cobre;
  } casos[] = {{0.1 * 3, true}, {0.1 + 0.2, true}, {0.3, true}, {0.3001, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.qtde);
    p.roteiro.limpa();
    EXPECT_EQ(TestaSaldoNegativo("LOJA", "Q", c.qtde), c.cobre);
  }
  p.executa("update estoque set saldo=0.2999 where codigo='Q'");
  p.roteiro.limpa();
  EXPECT_FALSE(TestaSaldoNegativo("LOJA", "Q", 0.1 * 3));
}

// A product's commission amount is per unit of the product: a document's box
// of 12 at 2 a unit earns 24.
TEST_F(SaldoTest, ComissaoPorValorDaCaixaContaSuasUnidades) {
  produto("A", 20, "comissaovalorproduto=2");
  DadosItemMovimento d = itemVenda("A", 1);
  d.QtdeRelacionada = 12;
  d.Total = 60;
  d.Vendedor = QStringLiteral("João");
  QString recno;
  IncluiItemMovimento(d, recno);
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(valor("select concat_ws('|',cast(vlcomissao as double),cast(comissao as double)) from vendadet where "
                  "recno=" + recno),
            "24|40");
  EXPECT_EQ(saldo("A"), "8");
}

// The time-of-day price is the product's own unit's at this hour: a box of 12
// costs twelve of it (two boxes at 5,00 a unit are 60,00 each, 120,00, where
// the box was stored at 5,00 and the line at 10,00 for 24 units), the line's
// total at the cent (half a kilo at 4,99 is 2,50), and a purchase, an entry or
// an internal exit keeps the price it came in or moved at (the supplier's
// 10,00, where the sale price of the hour replaced it and the cost followed).
TEST_F(SaldoTest, PrecoDaHoraNasUnidadesDaLinhaSoNasSaidas) {
  produto("A", 100);
  const struct {
    const char* nome;
    double hora, qtde, relacionada;
    const char* tipo;
    const char* esperado;  // price|total
  } casos[] = {
      {"unidade", 5, 3, 0, "1", "5|15"},
      {"duas caixas de 12", 5, 2, 12, "1", "60|120"},
      {"meio quilo", 4.99, 0.5, 0, "1", "4.99|2.5"},
      // A related unit below one: the unit price on the money's places and the
      // total from the units the line holds (500 g sold by the gram at 4,99 a
      // kilo were stored at 0,00 a gram and 0,00 in all).
      {"quinhentos gramas", 4.99, 500, 0.001, "1", "0.005|2.5"},
      {"compra", 5, 2, 0, "2", "10|20"},
      {"entrada interna", 5, 2, 0, "4", "10|20"},
      {"saída interna", 5, 2, 0, "5", "10|20"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from precohora");
    p.executa(QStringLiteral("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) select "
                             "recno,dayofweek(curdate()),'00:00','23:59',%1 from estoque where codigo='A'")
                  .arg(c.hora));
    DadosItemMovimento d = itemVenda("A", c.qtde, QLatin1String(c.tipo));
    if (c.relacionada > 0) d.QtdeRelacionada = c.relacionada;
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
    EXPECT_EQ(valor("select concat_ws('|',cast(precovenda as double),cast(total as double)) from vendadet where "
                    "recno=" + recno),
              QLatin1String(c.esperado));
  }
}

TEST_F(SaldoTest, ItemDeDocumentoMoveEstoqueEVolta) {
  produto("A", 2);
  QString recno;
  // A sale of 3 over a balance of 2 is refused with the balance messages.
  p.roteiro.responde("NAO");
  IncluiItemMovimento(itemVenda("A", 3), recno);
  EXPECT_TRUE(recno.isEmpty());
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(p.roteiro.mensagens().size(), 2u);
  // A purchase is stored with no balance check; related units move 2 x 12.
  DadosItemMovimento compra = itemVenda("A", 2, "2");
  compra.QtdeRelacionada = 12;
  IncluiItemMovimento(compra, recno);
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(saldo("A"), "26");
  EXPECT_EQ(
      valor(
          "select concat_ws('|',descricao,unidade,natureza,cast(qtderelacionada as double)) from vendadet where recno=" +
          recno),
      "Produto A|UN||12");
  // Removing it gives back the whole 2 x 12, and adding it again moves them again.
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QStringLiteral("N"));
  EXPECT_EQ(saldo("A"), "2");
  IncluiItemMovimento(compra, recno);
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(saldo("A"), "26");
  // The till's CFOP when neither the item nor the product has one; a blank related
  // quantity is null and the balance moves by the quantity itself.
  CaixaCfopNfcecab = QStringLiteral("5102");
  IncluiItemMovimento(itemVenda("A", 3), recno);
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(saldo("A"), "23");
  EXPECT_EQ(valor("select concat_ws('|',natureza,coalesce(qtderelacionada,'null')) from vendadet where recno=" + recno),
            "5102|null");
  // The time-of-day price wins over the caller's price.
  p.executa(
      "insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) select recno,dayofweek(curdate()),"
      "'00:00','23:59',5 from estoque where codigo='A'");
  IncluiItemMovimento(itemVenda("A", 3), recno);
  EXPECT_EQ(valor("select concat_ws('|',cast(precovenda as double),cast(total as double)) from vendadet where recno=" +
                  recno),
            "5|15");
  // A seller without commission and a product commission of 2 per unit.
  p.executa("update estoque set comissaovalorproduto=2 where codigo='A'");
  DadosItemMovimento comissionado = itemVenda("A", 3);
  comissionado.Vendedor = QStringLiteral("João");
  IncluiItemMovimento(comissionado, recno);
  EXPECT_EQ(
      valor("select concat_ws('|',cast(vlcomissao as double),cast(comissao as double)) from vendadet where recno=" +
            recno),
      "6|40");
  EXPECT_EQ(saldo("A"), "17");

  // Removing: the sale's quantity comes back and a cancelled copy is kept.
  kv::teste::esqueceNumeroCancelados();
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QString());
  EXPECT_EQ(saldo("A"), "20");
  EXPECT_EQ(valor("select count(*) from vendadet where recno=" + recno), "0");
  EXPECT_EQ(valor("select concat_ws('|',tipo,left(numero,3),cast(qtde as double)) from vendadet where tipo='C'"),
            "C|CV-|3");
  // A quotation item: deleted without stock or copy; a removed item: copy "R" only.
  p.executa(
      "insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','OR-1','A',4,'3'),"
      "('LOJA','VN-9','A',4,'R')");
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet",
                      valor("select recno from vendadet where tipo='3'"), QString());
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet",
                      valor("select recno from vendadet where tipo='R' and numero='VN-9'"), QString());
  EXPECT_EQ(saldo("A"), "20");
  EXPECT_EQ(linhas("select tipo from vendadet where numero like 'CV-%' order by tipo"), (QStringList{"C", "R"}));

  // The whole cancelled document gives back its stock.
  p.executa("delete from vendadet");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,tipo) values ('LOJA','VN-5','A',2,3,'1'),"
      "('LOJA','VN-5','A',1,0,'7'),('LOJA','VN-5','A',5,0,'3')");
  EXPECT_TRUE(EstornaSaldoItem("movdet", "VN-5", "LOJA", -1));
  EXPECT_TRUE(EstornaSaldoItem("vendadet", "VN-5", "LOJA", 0));
  EXPECT_EQ(saldo("A"), "20");
  EXPECT_TRUE(EstornaSaldoItem("vendadet", "VN-5", "LOJA", -1));
  EXPECT_EQ(saldo("A"), "25");
}

// A sale's serial given back is the line's product's: products A and B both
// have a serial "SN100", and undoing B's sale (the till's reversal, the cancelled
// sale's serials) puts B's back with B's own purchase, whatever A's rows say.
TEST_F(SaldoTest, SerialDevolvidoEDoProdutoDaLinha) {
  const struct {
    const char* caso;
    bool serialDeAEmEstoque;
    const char* depois;  // serie after the undo
  } casos[] = {
      {"o de A em estoque", true, "A|CP-A,B|CP-B"},
      {"os dois vendidos", false, "B|CP-B"},
  };
  const struct {
    const char* nome;
    std::function<void(const QString&)> desfaz;
  } caminhos[] = {
      {"estorno no caixa",
       [](const QString& recno) { ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QString()); }},
      {"seriais da venda", [](const QString&) { EstornaSeriaisVenda("LOJA", QString(), QString(), "vendadet", "VN-1"); }},
  };
  for (const auto& caminho : caminhos)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(caminho.nome) + ": " + c.caso);
      for (const char* t : {"estoque", "vendadet", "serie", "seriecp", "serievn"})
        p.executa(QStringLiteral("delete from ") + t);
      produto("A", 10);
      produto("B", 10);
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-A','A','SN100'),"
                "('LOJA','CP-B','B','SN100')");
      if (c.serialDeAEmEstoque)
        p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','CP-A','A','SN100')");
      p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','B','SN100')");
      p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,codigofornecedor) values "
                "('LOJA','VN-1','B',1,'1','SN100')");
      caminho.desfaz(valor("select recno from vendadet"));
      EXPECT_EQ(valor("select group_concat(concat(codigo,'|',numero) order by codigo) from serie"),
                QString::fromLatin1(c.depois));
    }
}

// A serial sold on a document, brought back by a customer's return and sold
// again on a later sale is that sale's: undoing the first document (its item,
// its sale's serials, the internal exit a cancelled note takes along) forgets
// the first document's row and leaves the serial sold, not back on hand while
// the later sale holds it. One sold only there comes back with its purchase.
TEST_F(SaldoTest, SerialVendidoDeNovoFicaComAVendaSeguinte) {
  const struct {
    const char* nome;
    const char* numero;  // the document undone
    const char* tipo;
    std::function<void(const QString&)> desfaz;
  } caminhos[] = {
      {"item da nota cancelada", "VN-1", "1", [](const QString& recno) { EstornaItemVendido("vendadet", recno); }},
      {"seriais da venda", "VN-1", "1",
       [](const QString&) { EstornaSeriaisVenda("LOJA", QString(), QString(), "vendadet", "VN-1"); }},
      {"saída interna da venda", "SI-1", "5",
       [](const QString&) {
         ExecutaLancamento([] { ExcluiInternosDoDocumento(kvrede::rede(), {DocumentoParInterno{0, "SI-1", "LOJA"}}); },
                           kvrede::rede());
       }},
  };
  const struct {
    bool vendidoDeNovo;
    const char* serie;    // serie after the undo
    const char* serievn;  // serievn after the undo
  } casos[] = {{true, "", "VN-2"}, {false, "S1=CP-1", ""}};
  for (const auto& caminho : caminhos)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(caminho.nome) + (c.vendidoDeNovo ? ": vendido de novo" : ": vendido só nele"));
      for (const char* t : {"estoque", "vendadet", "serie", "seriecp", "serievn"})
        p.executa(QStringLiteral("delete from ") + t);
      produto("A", 10);
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1')");
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','%1','A',1,'%2')")
                    .arg(QLatin1String(caminho.numero), QLatin1String(caminho.tipo)));
      p.executa(QStringLiteral("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','S1')")
                    .arg(QLatin1String(caminho.numero)));
      if (c.vendidoDeNovo) {
        // Returned (on hand again under the return), then sold on VN-2.
        p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-1','A','S1')");
        p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-2','A','S1')");
      }
      caminho.desfaz(valor("select recno from vendadet"));
      EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'=',numero)),'') from serie"),
                QString::fromLatin1(c.serie));
      EXPECT_EQ(valor("select coalesce(group_concat(numero order by recno),'') from serievn"),
                QString::fromLatin1(c.serievn));
    }
  // The serial given back by its bar code alone is the one the later sale
  // holds: back on hand under the return, the first sale's row kept.
  for (const char* t : {"serie", "seriecp", "serievn"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1'),"
            "('LOJA','DV-1','A','S1')");
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','A','S1'),"
            "('LOJA','VN-2','A','S1')");
  EstornaSeriaisVenda("LOJA", QString(), "S1", QString(), QString());
  EXPECT_EQ(valor("select group_concat(concat(codigobarra,'=',numero)) from serie"), "S1=DV-1");
  EXPECT_EQ(valor("select group_concat(numero order by recno) from serievn"), "VN-1");
}

// A serial an entry brought in, sold on VN-2 and given back to stock under
// VN-2's number when VN-2's item was deleted, is on hand by that entry: the
// entry deleted (an internal entry with its sale, a return with its sale) or
// its note cancelled takes it out of stock, its record gone or moved to the
// cancelled number, where it stayed on hand without the goods that brought it.
// One a later entry brought in again is that entry's and stays.
TEST_F(SaldoTest, SerialDevolvidoSobAVendaSaiComAEntradaQueOTrouxe) {
  const struct {
    const char* nome;
    const char* numero;  // the entry
    const char* tipo;
    std::function<void()> desfaz;
    const char* registroTirado;   // seriecp after, the serial taken out
    const char* registroMantido;  // seriecp after, the serial left with DV-9
  } caminhos[] = {
      {"entrada interna da venda", "EI-1", "4",
       [] {
         ExecutaLancamento([] { ExcluiInternosDoDocumento(kvrede::rede(), {DocumentoParInterno{0, "EI-1", "LOJA"}}); },
                           kvrede::rede());
       },
       "", "S1=EI-1,S1=DV-9"},
      {"devolução da venda", "DV-1", "7", [] { ExcluiDevolucaoVenda("DV-1", "LOJA", "VN-1"); }, "", "S1=DV-1,S1=DV-9"},
      {"nota da entrada cancelada", "CP-1", "2",
       [] {
         ExecutaLancamento([] { PassaSeriaisDaEntradaAoCancelado(kvrede::rede(), "LOJA", "CP-1", "CV-1"); },
                           kvrede::rede());
       },
       "S1=CV-1", "S1=CV-1,S1=DV-9"},
  };
  for (const auto& caminho : caminhos)
    for (const bool outraEntrada : {false, true}) {
      SCOPED_TRACE(std::string(caminho.nome) + (outraEntrada ? ": trazido de novo por DV-9" : ": só por ela"));
      for (const char* t : {"estoque", "vendadet", "serie", "seriecp", "serievn"})
        p.executa(QStringLiteral("delete from ") + t);
      produto("A", 10);
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo,codigofornecedor) values "
                               "('LOJA','%1','A',1,'%2','S1')")
                    .arg(QLatin1String(caminho.numero), QLatin1String(caminho.tipo)));
      p.executa(QStringLiteral("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','S1')")
                    .arg(QLatin1String(caminho.numero)));
      if (outraEntrada)
        p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-9','A','S1')");
      // VN-2's item deleted: the serial back on hand under VN-2.
      p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','VN-2','A','S1')");
      caminho.desfaz();
      EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'=',numero)),'') from serie"),
                outraEntrada ? "S1=VN-2" : "");
      EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'=',numero) order by recno),'') from seriecp"),
                QString::fromLatin1(outraEntrada ? caminho.registroMantido : caminho.registroTirado));
    }
}

// The till's reversal of a line that sold a serial: the serial returned and
// sold again on VN-2 stays with VN-2, not back on hand while VN-2 holds it; an
// earlier sale's row of it (sold, returned, then sold on VN-1) is no later
// sale, and the serial comes back.
TEST_F(SaldoTest, EstornoDaLinhaDeixaOSerialComAVendaSeguinte) {
  const struct {
    const char* caso;
    const char* outraVenda;  // another sale row of S1 (before or after VN-1's)
    bool antes;
    const char* serie;  // serie after the reversal
  } casos[] = {
      {"vendido de novo depois", "VN-2", false, ""},
      {"vendido antes e devolvido", "VN-0", true, "S1=DV-1"},
      {"vendido só nele", nullptr, false, "S1=CP-1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"estoque", "vendadet", "serie", "seriecp", "serievn"}) p.executa(QStringLiteral("delete from ") + t);
    produto("A", 10);
    p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1')");
    const QString outra = c.outraVenda ? QStringLiteral("insert into serievn (empresa,numero,codigo,codigobarra) values "
                                                        "('LOJA','%1','A','S1')")
                                             .arg(QLatin1String(c.outraVenda))
                                       : QString();
    if (c.antes) {
      p.executa(outra);
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-1','A','S1')");
    }
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,codigofornecedor) values "
              "('LOJA','VN-1','A',1,'1','S1')");
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','A','S1')");
    if (c.outraVenda && !c.antes) {
      p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','DV-1','A','S1')");
      p.executa(outra);
    }
    ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", valor("select recno from vendadet"),
                        QString());
    EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'=',numero)),'') from serie"),
              QString::fromLatin1(c.serie));
  }
}

// With each company numbering its own documents, a removed item's copy goes to
// the cancelled-items document of the item's company, drawn on its numbering,
// whichever company the workstation works for.
TEST_F(SaldoTest, CopiaCanceladaNoDocumentoDaEmpresaDoItem) {
  GuardaGlobal multi{NumeracaoMultiEmpresa, true};
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  p.executa("delete from empresa where descricao in ('LOJA','FILIAL')");
  p.executa("insert into empresa (descricao,numerovendacancelada) values ('LOJA',10),('FILIAL',40)");
  produto("A", 20);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo) values "
            "('FILIAL','A','Produto A','UN',20,'Produto','S')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('FILIAL','VN-1','A',2,'1'),"
            "('LOJA','VN-1','A',3,'1'),('FILIAL','VN-2','A',4,'1')");
  kv::teste::esqueceNumeroCancelados();
  for (const char* r : {"FILIAL' and qtde='2", "LOJA", "FILIAL' and qtde='4"})
    ExcluiItemMovimento(
        SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet",
        valor(QStringLiteral("select recno from vendadet where tipo='1' and empresa='") + QLatin1String(r) + u'\''),
        QString());
  EXPECT_EQ(linhas("select concat_ws('|',empresa,substring(numero,4,8),cast(qtde as double)) from vendadet where "
                   "tipo='C' order by recno"),
            (QStringList{"FILIAL|00000041|2", "LOJA|00000011|3", "FILIAL|00000041|4"}));
  EXPECT_EQ(saldo("A", "FILIAL"), "26");
}

// Numbering per company, and the company has no row in the companies' table:
// a document header (a raw material's consumption, an internal movement) and a
// removed item's cancelled copy are never written under an empty number, where
// the header went in numberless and the copy under no number with the line
// gone and its stock given back. The posting is undone with the reason, for its
// caller to tell once it is, and no window waits on the user while it holds
// the rows.
TEST_F(SaldoTest, SemNumeroDaEmpresaNadaGravadoSemNumero) {
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  produto("A", 20);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',3,'1')");
  p.executa("delete from empresa where descricao='LOJA'");
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Config.NumeracaoMultiEmpresa = true;
  kv::teste::esqueceNumeroCancelados();
  const QString motivo = QStringLiteral("empresa [LOJA] não encontrada na tabela de empresas");
  const struct {
    const char* Caso;
    std::function<void()> Grava;
    QString Texto;
  } casos[] = {
      {"cabeçalho",
       [&] {
         DadosMovimento d;
         d.Tabela = QStringLiteral("venda");
         d.Empresa = QStringLiteral("LOJA");
         d.Tipo = QStringLiteral("5");
         d.TipoContador = QStringLiteral("SI");
         d.Sorteio = SorteioNumero{sessao.Rede, true, sessao.Maquina, sessao.Apelido()};
         QString gerado;
         IncluiMovimento(d, gerado);
       },
       "não foi possível gerar o número do documento (SI): " + motivo},
      {"cópia cancelada",
       [&] { ExcluiItemMovimento(sessao, "vendadet", valor("select recno from vendadet where tipo='1'"), QString()); },
       "não foi possível gerar o número da venda cancelada: " + motivo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    MensagemNoLancamento janelas;
    QString falha;
    try {
      c.Grava();
    } catch (const EDatabaseError& e) {
      falha = e.Message();
    }
    EXPECT_EQ(falha, c.Texto);
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(linhas("select concat_ws('|',numero,tipo,cast(qtde as double)) from vendadet"), QStringList{"VN-1|1|3"});
    EXPECT_EQ(saldo("A"), "20");
  }
}

// A removed item's cancelled copy is numbered in the session it is given: its
// numbering per company and its workstation at the end of the number, whatever
// the program holds now.
TEST_F(SaldoTest, CopiaCanceladaSegueASessao) {
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  p.executa("delete from empresa where descricao='LOJA'");
  p.executa("insert into empresa (descricao,numerovendacancelada) values ('LOJA',10)");
  produto("A", 20);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',3,'1')");
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Maquina = QStringLiteral("07");
  sessao.Config.NumeracaoMultiEmpresa = true;
  kv::teste::esqueceNumeroCancelados();
  ProgramaAoContrario contrario;
  ExcluiItemMovimento(sessao, "vendadet", valor("select recno from vendadet where tipo='1'"), QString());
  EXPECT_EQ(linhas("select concat_ws('|',empresa,numero,cast(qtde as double)) from vendadet where tipo='C'"),
            QStringList{"LOJA|CV-00000011/07|3"});
  EXPECT_EQ(saldo("A"), "23");
}

// The cancelled-items number drawn by a posting that was undone (refused after
// the copy, or run again after a deadlock) went back to the counter, which
// hands it out again (to this workstation's next run, to a workstation without
// a number of its own): this run draws anew instead of writing its later copies
// under that number. The posting's own items share one number; the number kept
// once committed serves the rest of the run.
TEST_F(SaldoTest, CopiaCanceladaNaoFicaComNumeroDevolvidoAoContador) {
  const struct {
    const char* caso;
    bool desfeito;  // else a deadlock at the copy runs the posting again
  } casos[] = {{"lançamento desfeito", true}, {"repetido por conflito", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"estoque", "vendadet"}) p.executa(QStringLiteral("delete from ") + t);
    produto("A", 20);
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',1,'1'),"
              "('LOJA','VN-1','A',2,'1'),('LOJA','VN-2','A',3,'1'),('LOJA','VN-3','A',4,'1'),"
              "('LOJA','VN-4','A',5,'1')");
    const auto recnoDe = [&](int qtde) {
      return valor(QStringLiteral("select recno from vendadet where tipo='1' and qtde=%1").arg(qtde));
    };
    const auto numeroDe = [&](int qtde) {
      return valor(QStringLiteral("select numero from vendadet where tipo='C' and qtde=%1").arg(qtde));
    };
    kv::teste::esqueceNumeroCancelados();
    const SessaoCaixa sa = SessaoCaixaDosGlobais(SessaoDoPrograma());
    if (c.desfeito) {
      EXPECT_THROW(ExecutaLancamento([&] {
                     ExcluiItemMovimento(sa, "vendadet", recnoDe(1), QString());
                     throw ERecusaLancamento(QStringLiteral("recusado"));
                   }),
                   ERecusaLancamento);
      ASSERT_EQ(valor("select count(*) from vendadet where tipo='C'"), "0");
    } else {
      int n = 0;
      kv::teste::defineFalhaLancamento([&](const QString& sql) {
        return sql.startsWith(QLatin1String("insert into vendadet")) && ++n == 1 ? 1213 : 0;
      });
      ExcluiItemMovimento(sa, "vendadet", recnoDe(1), QString());
      kv::teste::defineFalhaLancamento({});
    }
    // Two items in one posting, then one more later.
    ExecutaLancamento([&] {
      ExcluiItemMovimento(sa, "vendadet", recnoDe(2), QString());
      ExcluiItemMovimento(sa, "vendadet", recnoDe(3), QString());
    });
    ExcluiItemMovimento(sa, "vendadet", recnoDe(4), QString());
    const QString numero = numeroDe(2);
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(numeroDe(3), numero);
    EXPECT_EQ(numeroDe(4), numero);
    if (!c.desfeito) EXPECT_EQ(numeroDe(1), numero);
    // The workstation's next run draws the next number, not this run's.
    kv::teste::esqueceNumeroCancelados();
    ExcluiItemMovimento(sa, "vendadet", recnoDe(5), QString());
    EXPECT_NE(numeroDe(5), numero);
    EXPECT_EQ(saldo("A"), c.desfeito ? "34" : "35");
  }
}

// A line stocks its quantity times its related unit's: the sale's balance and
// the raw materials of its sheet (the item's company's, which the consumption
// reads) are checked for those units.
TEST_F(SaldoTest, ItemTestaOSaldoDasUnidadesQueEstoca) {
  produto("A", 20);
  QString recno;
  DadosItemMovimento caixas = itemVenda("A", 2);
  caixas.QtdeRelacionada = 12;
  p.roteiro.responde("NAO");  // no recount
  IncluiItemMovimento(caixas, recno);
  EXPECT_TRUE(recno.isEmpty());
  EXPECT_EQ(saldo("A"), "20");

  produto("PAO", 100);
  produto("FARINHA", 1);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo) values "
            "('FILIAL','PAO','Pão','UN',100,'Produto','S')");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
            "('LOJA','PAO','FARINHA',0.5,'')");
  const struct {
    double qtde, relacionada;
    const char* baixa;
    bool entra;
  } casos[] = {{2, 0, "", true}, {3, 0, "", false}, {1, 2, "", true}, {1, 3, "", false}, {3, 0, "FILIAL", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.qtde << " x " << c.relacionada << " " << c.baixa);
    p.roteiro.limpa();
    DadosItemMovimento d = itemVenda("PAO", c.qtde);
    if (c.relacionada > 0) d.QtdeRelacionada = c.relacionada;
    d.EmpresaBaixa = QString::fromLatin1(c.baixa);
    IncluiItemMovimento(d, recno);
    EXPECT_EQ(!recno.isEmpty(), c.entra) << textos().join(u'\n').toStdString();
    if (!c.entra)
      EXPECT_EQ(textos(), QStringList{"Ana, matéria prima [Produto FARINHA empresa LOJA] com saldo insuficiente "
                                      "Solicitado [ 1,5 ] Disponível [ 1 ]"});
    else ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QStringLiteral("N"));
  }
}

// Two lines of one grid product in a document: each keeps its own grid rows,
// told apart by the line's id; rows that name no line go with the product's
// first line.
TEST_F(SaldoTest, GradeDeUmaLinhaSaiSoComEla) {
  produto("G", 10);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','G',1,'1'),"
            "('LOJA','VN-1','G',2,'1'),('LOJA','VN-2','G',1,'1')");
  const QStringList l = linhas("select recno from vendadet where numero='VN-1' order by recno");
  const QString outro = valor("select recno from vendadet where numero='VN-2'");
  p.executa(QString("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) "
                    "values ('vendadet','LOJA','VN-1','G','%1',1,'1',1),('vendadet','LOJA','VN-1','G','%2',2,'1',2),"
                    "('vendadet','LOJA','VN-1','G','',3,'1',5),('vendadet','LOJA','VN-2','G','%3',1,'1',1),"
                    "('vendadet','FILIAL','VN-1','G','%2',4,'1',1)")
                .arg(l[0], l[1], outro));
  const auto grades = [&] {
    return valor("select group_concat(concat(numero,':',id_grade) order by empresa,numero,id_grade) from grademovimento");
  };
  // The lines as their rows are read: the second's own; the first's with the row that names no line.
  EXPECT_EQ(GradeDaLinha(&KvDb->Rede, "vendadet", "VN-1", "LOJA", "G", l[1]).size(), 1);
  EXPECT_EQ(GradeDaLinha(&KvDb->Rede, "vendadet", "VN-1", "LOJA", "G", l[0]).size(), 2);
  EXPECT_EQ(LinhaDaGrade("", "g ", {{7, "G"}, {5, "G"}}), 5);
  EXPECT_EQ(LinhaDaGrade("9", "G", {{7, "G"}, {5, "H"}}), 7);
  EXPECT_EQ(LinhaDaGrade("", "X", {{7, "G"}}), 0);
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", l[1], QStringLiteral("N"));
  EXPECT_EQ(grades(), "VN-1:4,VN-1:1,VN-1:3,VN-2:1");
  ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", l[0], QStringLiteral("N"));
  EXPECT_EQ(grades(), "VN-1:4,VN-2:1");
}

TEST_F(SaldoTest, FalhaEmQualquerComandoDoItemNaoDeixaNada) {
  produto("A", 10, "piscst='01',cofcst='01'");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins) values ('LOJA','01',1.65,7.6)");
  // Count the statements of one item posting, then fail each in turn.
  int comandos = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++comandos;
    return 0;
  });
  QString recno;
  IncluiItemMovimento(itemVenda("A", 1), recno);
  ASSERT_FALSE(recno.isEmpty());
  ASSERT_GT(comandos, 5);
  p.executa("delete from vendadet");
  p.executa("update estoque set saldo=10");
  for (int alvo = 1; alvo <= comandos; ++alvo) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == alvo ? 1064 : 0; });
    EXPECT_THROW(IncluiItemMovimento(itemVenda("A", 1), recno), EDatabaseError) << alvo;
    EXPECT_EQ(valor("select count(*) from vendadet"), "0") << alvo;
    EXPECT_EQ(saldo("A"), "10") << alvo;
  }
  // A deadlock at the balance update runs the posting again, once.
  int n = 0;
  kv::teste::defineFalhaLancamento(
      [&](const QString& sql) { return sql.startsWith(QLatin1String("update estoque")) && ++n == 1 ? 1213 : 0; });
  IncluiItemMovimento(itemVenda("A", 1), recno);
  EXPECT_EQ(valor("select count(*) from vendadet"), "1");
  EXPECT_EQ(saldo("A"), "9");
}

// A document's items written together with a service among them (as a
// purchase from its supplier's XML is): the header's service PIS, COFINS and IR are those of all the
// items, whichever comes first (goods after the service were left out: PIS
// 0,17 where the items hold 0,34).
TEST_F(SaldoTest, ImpostosDoServicoSobreTodosOsItensDoDocumento) {
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins) values ('LOJA','01',1.65,7.6)");
  produto("S", 10, "tipoproduto='SERVIÇO',piscst='01',cofcst='01',irrf=1.5");
  produto("G", 10, "piscst='01',cofcst='01',irrf=1");
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000001/a0','1')");
  for (const QStringList& ordem : {QStringList{"S", "G"}, QStringList{"G", "S"}}) {
    SCOPED_TRACE(ordem.join(u',').toStdString());
    p.executa("delete from vendadet");
    p.executa("update venda set servpis=null,servcofins=null,servir=null");
    QList<DadosItemMovimento> itens;
    for (const QString& c : ordem) itens << itemVenda(c, 1);
    QStringList recnos;
    ASSERT_EQ(IncluiItensMovimento(itens, recnos), -1);
    EXPECT_EQ(valor("select concat_ws('|',cast(servpis as double),cast(servcofins as double),cast(servir as double)) "
                    "from venda"),
              "0.34|1.52|0.25");
  }
}

// The items of a document written together leave the rows, taxes and balances
// that writing them one by one leaves; an item refused ends the writing after the
// items before it; a failure at any statement leaves nothing.
TEST_F(SaldoTest, ItensDoDocumentoJuntosComoUmAUm) {
  produto("A", 0, "piscst='01',cofcst='01',piscstcompra='01',cofcstcompra='03'");
  produto("B", 0, "piscst='02',cofcst='02',piscstcompra='02',cofcstcompra='02'");
  produto("C", 0);
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins) values ('LOJA','01',1.65,7.6)");
  p.executa("insert into tribpiscofins (empresa,codigo,valorpis,valorcofins,aliquotapisst) values "
            "('LOJA','02',0.1,0.2,1)");
  p.executa("insert into tribpiscofins (empresa,codigo,isento) values ('LOJA','03','S')");
  p.executa("insert into tributo (empresa,codigo,tipotributo,modbcst) values ('LOJA','060','F','4')");
  struct Item {
    const char* codigo;
    double qtde;
    std::optional<double> relacionada;
    const char* sittrib;
  };
  const Item itens[] = {{"A", 2, {}, "060"}, {"B", 3, 12, ""}, {"C", 1, {}, "060"}, {"A", 1.5, {}, ""}};
  const auto documento = [&](const QString& numero, const QString& tipo) {
    QList<DadosItemMovimento> r;
    for (const Item& i : itens) {
      DadosItemMovimento d = itemVenda(QString::fromLatin1(i.codigo), i.qtde, tipo);
      d.Numero = numero;
      d.QtdeRelacionada = i.relacionada;
      d.SitTrib = QString::fromLatin1(i.sittrib);
      r << d;
    }
    return r;
  };
  // Every column of the document's items but the id and the number.
  QStringList colunas;
  for (const QString& c : linhas("select column_name from information_schema.columns where table_schema=database() "
                                 "and table_name='vendadet' and column_name not in ('recno','numero') order by "
                                 "ordinal_position"))
    colunas << QStringLiteral("coalesce(`%1`,'~')").arg(c);
  const auto retrato = [&](const QString& numero) {
    return linhas(QStringLiteral("select concat_ws('|',%1) from vendadet where numero='%2' order by recno")
                      .arg(colunas.join(u','), numero));
  };
  const auto saldos = [&] { return linhas("select concat(codigo,'=',cast(saldo as double)) from estoque order by codigo"); };
  for (const char* tipo : {"2", "4"}) {
    p.executa("update estoque set saldo=0");
    QString recno;
    for (const DadosItemMovimento& d : documento("UM", QString::fromLatin1(tipo))) {
      IncluiItemMovimento(d, recno);
      ASSERT_FALSE(recno.isEmpty());
    }
    const QStringList saldosUm = saldos();
    p.executa("update estoque set saldo=0");
    QStringList recnos;
    EXPECT_EQ(IncluiItensMovimento(documento("JUNTOS", QString::fromLatin1(tipo)), recnos), -1);
    EXPECT_EQ(retrato("JUNTOS"), retrato("UM")) << tipo;
    EXPECT_EQ(retrato("JUNTOS").size(), 4);
    EXPECT_EQ(saldos(), saldosUm) << tipo;
    EXPECT_EQ(recnos, linhas("select recno from vendadet where numero='JUNTOS' order by recno"));
    p.executa("delete from vendadet");
  }
  EXPECT_TRUE(p.roteiro.mensagens().empty());

  // A failure at any statement of the writing leaves no item and no balance.
  int comandos = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++comandos;
    return 0;
  });
  QStringList recnos;
  IncluiItensMovimento(documento("CONTA", "2"), recnos);
  ASSERT_EQ(recnos.size(), 4);
  p.executa("delete from vendadet");
  p.executa("update estoque set saldo=0");
  for (int alvo = 1; alvo <= comandos; ++alvo) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == alvo ? 1064 : 0; });
    EXPECT_THROW(IncluiItensMovimento(documento("FALHA", "2"), recnos), EDatabaseError) << alvo;
    EXPECT_EQ(valor("select count(*) from vendadet"), "0") << alvo;
    EXPECT_EQ(saldos(), (QStringList{"A=0", "B=0", "C=0"})) << alvo;
  }
  kv::teste::defineFalhaLancamento({});

  // A unit sold whole refuses the fourth item: the three before it are written.
  UnidadeInteira = QStringLiteral("UN");
  EXPECT_EQ(IncluiItensMovimento(documento("RECUSA", "2"), recnos), 3);
  EXPECT_EQ(recnos.size(), 3);
  EXPECT_EQ(valor("select count(*) from vendadet where numero='RECUSA'"), "3");
  EXPECT_EQ(textos(), QStringList{"Ana o ítem [Produto A ] só pode ter quantidade inteira !!!"});
}

// The stock routines' notices name the user the connection they run on works
// for: inside a posting on a session's own connection that one's user, whatever
// user the program has logged; outside it, the program's connection's.
TEST_F(SaldoTest, AvisosNomeiamOUsuarioDaConexao) {
  produto("I", 9, "ativo='N'");
  const struct {
    const char* caso;
    std::function<bool()> rotina;
    QString texto;  // after the user's name
  } casos[] = {
      {"item inativo", [] { return TestaSaldoVenda("", "LOJA", "I", 1); },
       QStringLiteral(", ítem [LOJA I] Inativo. Verifique no cadastro de estoque !!!")},
      {"forma de pagamento ausente", [] { return TestaFormaPagamento(QStringLiteral("Nenhuma"), QStringLiteral("LOJA")); },
       QStringLiteral(" Forma de pagamento [ Nenhuma ] não encontrada. Verifique !!!")},
  };
  TZConnection sessao;
  sessao.Assign(*p.rede());
  sessao.SetOperador(QStringLiteral("Bia"));
  sessao.Connect();
  ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.roteiro.limpa();
    ExecutaLancamento([&] { EXPECT_FALSE(c.rotina()); }, &sessao);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Bia") + c.texto});
    p.roteiro.limpa();
    EXPECT_FALSE(c.rotina());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Outro") + c.texto});
  }
  sessao.Disconnect();
}

// A tax code the item's company has no row of takes the code's first row
// written, another store's: read alone for one item or with the document's
// readings for many, the item gets the same row (the code's index lists the
// stores by name, and one item took ALFA's "T" where the document took ZETA's
// "F").
TEST_F(SaldoTest, TributoDeOutraLojaEOPrimeiroGravado) {
  p.executa("delete from tributo where codigo='060'");
  p.executa("insert into tributo (empresa,codigo,tipotributo,modbcst) values ('ZETA','060','F','4')");
  p.executa("insert into tributo (empresa,codigo,tipotributo,modbcst) values ('ALFA','060','T','1')");
  LeituraFiscal leitura;
  const struct {
    const char* leitor;
    std::function<QString()> le;
    const char* esperado;
  } casos[] = {
      {"tipo, um item", [] { return TipoTributoItem(QStringLiteral("LOJA"), QStringLiteral("060")); }, "F"},
      {"tipo, o documento", [&] { return TipoTributoItem(QStringLiteral("LOJA"), QStringLiteral("060"), &leitura); },
       "F"},
      {"modbcst, um item", [] { return ModBcStItem(QStringLiteral("LOJA"), QStringLiteral("060")); }, "4"},
      {"modbcst, o documento", [&] { return ModBcStItem(QStringLiteral("LOJA"), QStringLiteral("060"), &leitura); },
       "4"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.le(), c.esperado) << c.leitor;
  // An item written to a movement takes the same row's modbcst.
  produto("A", 0);
  DadosItemMovimento d = itemVenda(QStringLiteral("A"), 1, QStringLiteral("2"));
  d.Numero = QStringLiteral("TRIB");
  d.SitTrib = QStringLiteral("060");
  QString recno;
  IncluiItemMovimento(d, recno);
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(valor("select modbcst from vendadet where recno=" + recno), "4");
}

// The modality of the ST base comes from the first row of the code that has
// one: the store's own row written blank before another store's that states 4
// gives 4, and another store's 0 is a modality like any other, for one item, for
// the document's readings and for the item written to a movement (a till's sale).
TEST_F(SaldoTest, ModBcStDaPrimeiraLinhaQueTem) {
  produto("A", 0);
  const struct {
    const char* caso;
    const char* linhas;
    const char* esperado;
  } casos[] = {
      {"própria em branco", "('LOJA','070','T',null),('ZETA','070','F',4)", "4"},
      {"outra loja com 0", "('ALFA','070','T',null),('ZETA','070','F',0)", "0"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    linhasDoTributo(p, "070", c.linhas);
    LeituraFiscal leitura;
    EXPECT_EQ(ModBcStItem(QStringLiteral("LOJA"), QStringLiteral("070")), c.esperado);
    EXPECT_EQ(ModBcStItem(QStringLiteral("LOJA"), QStringLiteral("070"), &leitura), c.esperado);
    DadosItemMovimento d = itemVenda(QStringLiteral("A"), 1, QStringLiteral("2"));
    d.Numero = QStringLiteral("MODBC%1").arg(++n);
    d.SitTrib = QStringLiteral("070");
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
    EXPECT_EQ(valor("select modbcst from vendadet where recno=" + recno), c.esperado);
  }
}

// The tax type likewise: the store's own row written first with no type (blank
// or null) gives another store's stated type, for one item and for the
// document's readings, where the first row of the code was taken back blank.
TEST_F(SaldoTest, TipoTributoDaPrimeiraLinhaQueTem) {
  const struct {
    const char* caso;
    const char* linhas;
    const char* esperado;
  } casos[] = {
      {"própria em branco", "('LOJA','071','',null),('ZETA','071','F',null)", "F"},
      {"própria nula", "('LOJA','071',null,null),('ALFA','071',null,null),('ZETA','071','I',null)", "I"},
      {"própria com o seu", "('LOJA','071','T',null),('ZETA','071','F',null)", "T"},
      {"nenhuma com tipo", "('LOJA','071','',null),('ZETA','071',null,null)", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    linhasDoTributo(p, "071", c.linhas);
    LeituraFiscal leitura;
    EXPECT_EQ(TipoTributoItem(QStringLiteral("LOJA"), QStringLiteral("071")), c.esperado);
    EXPECT_EQ(TipoTributoItem(QStringLiteral("LOJA"), QStringLiteral("071"), &leitura), c.esperado);
  }
}

// A Simples code typed without its origin ("201") is the table's row with it
// ("0201") for every ICMS column of the item: the tax type and the modality of
// the ST base, for one item, for the document's readings and for an item
// written to a movement; a code the table holds as typed keeps its own row.
TEST_F(SaldoTest, CodigoSimplesSemOrigemNaTabelaComOrigem) {
  produto("A", 0);
  const struct {
    const char* caso;
    const char* codigo;
    const char* linhas;
    const char *tipo, *modalidade;
  } casos[] = {
      {"201 sem origem", "201", "('LOJA','0201','F',4)", "F", "4"},
      {"202 de outra loja", "202", "('ZETA','0202','I',1)", "I", "1"},
      {"como digitado", "203", "('LOJA','203','T',2),('LOJA','0203','F',4)", "T", "2"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from tributo where codigo in ('201','0201','202','0202','203','0203')");
    p.executa(QStringLiteral("insert into tributo (empresa,codigo,tipotributo,modbcst) values ") +
              QString::fromUtf8(c.linhas));
    const QString codigo = QString::fromLatin1(c.codigo);
    LeituraFiscal leitura;
    EXPECT_EQ(TipoTributoItem(QStringLiteral("LOJA"), codigo), c.tipo);
    EXPECT_EQ(TipoTributoItem(QStringLiteral("LOJA"), codigo, &leitura), c.tipo);
    EXPECT_EQ(ModBcStItem(QStringLiteral("LOJA"), codigo, &leitura), c.modalidade);
    DadosItemMovimento d = itemVenda(QStringLiteral("A"), 1, QStringLiteral("2"));
    d.Numero = QStringLiteral("SNORIG%1").arg(++n);
    d.SitTrib = codigo;
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
    EXPECT_EQ(valor("select modbcst from vendadet where recno=" + recno), c.modalidade);
  }
}

}  // namespace
}  // namespace kvtest
