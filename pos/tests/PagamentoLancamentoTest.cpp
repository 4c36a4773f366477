// The rows a paid sale leaves in every table its posting touches, compared with a
// stored image (the fixture covers the tax paths of a sale: own and interstate
// customer, ICMS by code, reduction, substitution, fixed base, a defaulted tax
// code and NCM, PIS/COFINS by rate, by value and exempt, a service, raw
// materials, a card with its fee), and deadlocks in a row that a posting
// survives whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "platform/KvBancoErro.h"
#include "pos/tests/ConflitoEmCadaComandoTeste.h"
#include "pos/tests/PagamentoTeste.h"
#include "stock/EstMovCancelaRegras.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

// The tables a paid sale writes; the columns the server numbers are left out.
const char* const Tabelas[] = {"venda",    "vendadet", "caixa",  "recpag",   "estoque",  "moviment",
                               "movdet",   "fornec",   "vendedor", "serievn", "contador", "clientefidelidade"};

class PagamentoLancamentoTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    for (const char* t : {"moviment", "movdet", "fornec", "vendedor", "kitprima", "configfiscal"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from empresa where descricao='LOJA'");
    p.executa("insert into empresa (descricao,siglaestado) values ('LOJA','BA')");
    p.executa(
        "insert into configfiscal (id_empresa,nfcencmpadraovenda,nfcecstpadraovenda) select recno,'22021000','00' "
        "from empresa where descricao='LOJA'");
    p.executa(
        "insert into estado (codigo,descricao,icmsvenda,picmsinter,icmssubstituicao,margemlucropresumida,"
        "icmscompra,picmsinterpart,pfcpufdest,mva) values "
        "('BA','BAHIA',20.5,12,17,30,7,100,0,0),('SP','SAO PAULO',18,12,18,40,12,100,2,0)");
    p.executa(
        "insert into tributo (empresa,codigo,icms,reducao,modbcst,tipotributo) values "
        "('LOJA','00','18','0','3','T'),('LOJA','20','18','40',null,'T'),('MATRIZ','10','17','0','4','F')");
    p.executa(
        "insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) values "
        "('LOJA','01',1.65,7.6,0,0,'N'),('LOJA','03',0,0,0.1,0.5,'N'),('LOJA','07',0,0,0,0,'S')");
    produto("A", 100, "tributaria='00',cobraricms='T',icms=0,ncm='',piscst='01',cofcst='01',natureza='5102'");
    produto("B", 100, "tributaria='20',cobraricms='T',icms=0,reducaobase=0,ncm='12345678',piscst='03',cofcst='03'");
    produto("C", 100,
            "tributaria='10',cobraricms='T',cobraricmssubstituicao='T',reducaoicmssubstituicao=0,mva=0.4,icms=18,"
            "ncm='12345678',piscst='07',cofcst='07'");
    produto("D", 0, "tipoproduto='Serviço',iss=5,tributaria='00',cobraricms='F',piscst='01',cofcst='01'");
    produto("E", 100, "tributaria='',cobraricms='T',icms=12,basecalculoicmsfixa=50,ncm='12345678'");
    p.executa("update estoque set precovenda=25 where codigo in ('B','E')");
    p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values ('LOJA','B','E',0.5,3)");
    p.executa("insert into vendedor (empresa,nome,apelido,percentual) values ('LOJA','José','José',2)");
    p.executa(
        "insert into cliente (fantasia,estado,uf,cpf,contribuinte,preco) values "
        "('PF SP','SAO PAULO','SP','111.222.333-44','','1'),('PF BA','BAHIA','BA','111.222.333-55','','1')");
    p.executa("update formapag set administracao=4 where descricao='VISA'");
    sessao.Config.CartaoPrincipal = QStringLiteral("CARTAO");
    sessao.Config.metodoaproximacao = QStringLiteral("A");
    // From here on the program holds every value the session carries the other
    // way round, with another user, company and workstation logged: the rows
    // follow the till's session alone.
    contrario_ = std::make_unique<ProgramaAoContrario>();
  }
  void TearDown() override {
    contrario_.reset();
    PagamentoTeste::TearDown();
  }

  // Every row of the tables the sale writes, in the order written, as
  // "table|column=value|…" without the numbers the server draws.
  QStringList imagem() const {
    QStringList r;
    for (const char* t : Tabelas) {
      TZQuery z(&KvDb->Rede);
      z.SetParamCheck(false);
      z.SQL.Add(QStringLiteral("select * from ") + QString::fromLatin1(t) + QStringLiteral(" order by 1"));
      z.Open();
      for (z.First(); !z.Eof(); z.Next()) {
        QStringList l{QString::fromLatin1(t)};
        for (int i = 0; i < z.FieldCount(); ++i) {
          TField* f = z.Fields(i);
          const QString nome = f->FieldName().toLower();
          if (nome == u"recno" || nome.startsWith(QLatin1String("id_")) || f->IsNull()) continue;
          l << nome + u'=' + f->AsString();
        }
        r << l.join(u'|');
      }
    }
    return r;
  }

  void posta(const QString& cliente) {
    venda.Cliente = cliente;
    vende("A", 2);
    vende("B", 1);
    vende("C", 3);
    vende("D", 1);
    vende("E", 2);
    vende("A", 1);
    DadosFinalizacao d = pagamento(40, 105, "VISA", 3);
    LancaVendaPaga(venda, d);
    ASSERT_EQ(d.Numero, venda.NumeroVenda);
    p.executa("delete from " + sessao.TabelaMaquina(QStringLiteral("itbalcao")));
    ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaParcelas(sessao), false);
  }
  // The items of CadaTipoDeLinhaDoItem, on the till: in a related unit, from
  // another company's stock with its grid row, of another company, removed,
  // with two serials.
  void itensDeCadaTipo() {
    const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
    const QString seriais = QStringLiteral("tempserial") + sessao.Maquina;
    sessao.Config.ComissaoProduto = true;
    p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
    p.executa(
        "insert into estoque (codigo,descricao,empresa,saldo,precovenda) values ('C','Produto C','FILIAL',100,10),"
        "('E','Produto E','FILIAL',100,25)");
    p.executa("delete from grade");
    p.executa("delete from grademovimento");
    p.executa("delete from serie");
    p.executa("delete from serievn");
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'C-AZ' from estoque where codigo='C' and "
              "empresa='LOJA'");
    vende("A", 2);
    vende("B", 2);
    vende("C", 1);
    vende("D", 1);
    vende("E", 1);
    const auto recno = [&](const char* c) { return valor("select recno from " + itens + " where codigo='" + c + "'"); };
    p.executa("update " + itens + " set qtderelacionada=12,vendedor='',comissao=3,vlcomissao=1.5 where codigo='A'");
    p.executa("update " + itens + " set empresabaixa='FILIAL',detalhada='azul' where codigo='C'");
    p.executa("update " + itens + " set imprimiu='E' where codigo='D'");
    p.executa("update " + itens + " set empresa='FILIAL',empresabaixa='FILIAL' where codigo='E'");
    p.executa("insert into serie (empresa,codigo,codigobarra) values ('LOJA','B','SN1'),('LOJA','B','SN2'),"
              "('FILIAL','B','SN1')");
    ExecutaSqlTmp("delete from " + seriais, false);
    ExecutaSqlTmp("insert into " + seriais + " (Recno,codigo,registro,codigofornecedor) values (1,'B'," + recno("B") +
                      ",'SN2'),(2,'B'," + recno("B") + ",'SN1')",
                  false);
    p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero,maquina) select "
              "'itbalcao','" + recno("C") + "',recno,'1',1,'C','LOJA','','" + sessao.Maquina + "' from grade");
  }
  std::unique_ptr<ProgramaAoContrario> contrario_;
};

TEST_F(PagamentoLancamentoTest, LinhasDaVendaIguaisAImagemGuardada) {
  posta(QStringLiteral("PF BA"));
  posta(QStringLiteral("PF SP"));
  posta(QStringLiteral("CONSUMIDOR"));
  const QString obtido = imagem().join(u'\n') + u'\n';
  const QString arquivo = QStringLiteral(KV_GOLDEN_RECIBOS "/lancamento_venda_paga.txt");
  if (qEnvironmentVariableIsSet("KV_GRAVA_GOLDEN")) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obtido.toUtf8());
    return;
  }
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  const QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n');
  const QStringList linhas = obtido.split(u'\n');
  for (int i = 0; i < qMax(esperado.size(), linhas.size()); ++i)
    EXPECT_EQ(linhas.value(i).toStdString(), esperado.value(i).toStdString()) << "linha " << i + 1;
}

// Of the products, the company and the customer the posting reads only the
// columns its taxes take (a product's row has more than a hundred), over every
// tax path of the fixture: no row of them is read whole.
TEST_F(PagamentoLancamentoTest, LeSoAsColunasDosImpostos) {
  const QRegularExpression inteira(QStringLiteral("select \\* from (estoque|empresa|cliente)\\b"));
  for (const char* cliente : {"PF BA", "PF SP", "CONSUMIDOR"}) {
    QStringList leituras;
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      if (sql.startsWith(QLatin1String("select"))) leituras << sql;
      return 0;
    });
    posta(QString::fromUtf8(cliente));
    kv::teste::defineFalhaLancamento({});
    EXPECT_FALSE(leituras.isEmpty());
    for (const QString& l : leituras) EXPECT_FALSE(inteira.match(l).hasMatch()) << cliente << ": " << l.toStdString();
  }
}

// A sale whose items all go in together gets their ICMS and the header's before
// anything is written, and each row is written once: the rows hold what the
// calculation from the written rows gives (run again on them, nothing changes),
// for a customer of the company's state (reduction, substitution, fixed base)
// and the final consumer.
TEST_F(PagamentoLancamentoTest, IcmsCalculadoAntesIgualAoDasLinhasGravadas) {
  for (const char* cliente : {"PF BA", "CONSUMIDOR"}) {
    venda.Cliente = QString::fromUtf8(cliente);
    vende("A", 2);
    vende("B", 1);
    vende("C", 3);
    vende("E", 2);
    DadosFinalizacao d = pagamento(125);
    QStringList escritas;
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      escritas << sql.section(u' ', 0, 2);
      return 0;
    });
    LancaVendaPaga(venda, d);
    kv::teste::defineFalhaLancamento({});
    EXPECT_FALSE(escritas.contains("update vendadet force")) << cliente;
    EXPECT_NE(valor("select ValorBCIcms from venda where numero='" + d.Numero + "'"), "") << cliente;
    const QStringList gravada = imagem();
    CalculaIcmsMovimento(sessao.Config, QStringLiteral("vendadet"), venda.Cliente, QStringLiteral("LOJA"), d.Numero, 0,
                         0, QString(), &KvDb->Rede);
    EXPECT_EQ(imagem(), gravada) << cliente;
    p.executa("delete from " + sessao.TabelaMaquina(QStringLiteral("itbalcao")));
  }
}

// Each kind of item row: sold in a related unit (its stock lowered by quantity
// times units), taken from another company's stock (marked in its detail, its
// grid movement taken over), of another company (no row here), removed (no
// row), with two serials (sold, out of the serials' stock, their work rows
// gone); the product's commission given to the sale's seller when the item has
// none.
TEST_F(PagamentoLancamentoTest, CadaTipoDeLinhaDoItem) {
  itensDeCadaTipo();
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  LancaVendaPaga(venda, d);
  const QString n = d.Numero;
  EXPECT_EQ(linhas("select codigo,tipo,concat(cast(qtde as double)),concat(cast(qtderelacionada as double)),"
                   "detalhada,vendedor,concat(cast(comissao as double)),concat(cast(vlcomissao as double)) from vendadet "
                   "where numero='" + n + "' order by codigo"),
            (QStringList{"A|1|2|12||José|3|1.5", "B|1|2|0||José|0|0", "C|1|1|0|azul [Emp=FILIAL]|José|0|0"}));
  EXPECT_EQ(saldo("A"), "76");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='E' and empresa='LOJA'"), "100");
  EXPECT_EQ(linhas("select concat(numero,'|',codigo,'|',codigobarra) from serievn order by codigobarra"),
            (QStringList{n + "|B|SN1", n + "|B|SN2"}));
  EXPECT_EQ(linhas("select concat(empresa,'|',codigobarra) from serie"), QStringList{"FILIAL|SN1"});
  EXPECT_EQ(valor("select concat(g.numero,'|',g.id_vendadet=v.recno) from grademovimento g join vendadet v on "
                  "v.codigo='C' and v.numero='" + n + "'"),
            n + "|1");
}

// A batch's balance is in the product's units: 2 boxes of 12 take 24 of it,
// an item of no related unit its own quantity; a line keyed with its batch
// (no mark) takes it as a marked one does, a line given back moves none; the
// sale's undoing at the till gives back what it took.
TEST_F(PagamentoLancamentoTest, LoteDeCaixasBaixaAsUnidades) {
  p.executa("delete from validade");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',30),('LOJA','B','L2',30),"
            "('LOJA','E','L3',30)");
  vende("A", 2);
  vende("B", 2);
  vende("E", 1);
  const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  p.executa("update " + itens + " set qtderelacionada=12,lote='L1',imprimiu='*' where codigo='A'");
  p.executa("update " + itens + " set lote='L2' where codigo='B'");
  p.executa("update " + itens + " set lote='L3' where codigo='E'");
  p.executa("update " + itens + " set tipo='D' where codigo='E'");
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select lote,concat(cast(saldo as double)) from validade order by lote"),
            (QStringList{"L1|6", "L2|28", "L3|30"}));
  for (const QString& recno : linhas("select recno from vendadet where lote<>'' order by recno"))
    ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QString());
  EXPECT_EQ(linhas("select lote,concat(cast(saldo as double)) from validade order by lote"),
            (QStringList{"L1|30", "L2|30", "L3|30"}));
}

// A sale of goods of FILIAL's stock writes an internal entry here and an
// internal exit there, each naming the sale and its company, and moving the
// units the line holds (2 boxes of 12 move 24); the sale cancelled on the
// movement screen takes both along and FILIAL's stock comes back.
TEST_F(PagamentoLancamentoTest, EstoqueDeOutraEmpresaVoltaComOCancelamento) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  p.executa(
      "insert into estoque (codigo,descricao,empresa,saldo,precovenda) values ('C','Produto C','FILIAL',100,10),"
      "('E','Produto E','FILIAL',100,25)");
  vende("A", 1);
  vende("C", 3);
  vende("E", 2);
  const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  p.executa("update " + itens + " set empresabaixa='FILIAL' where codigo in ('C','E')");
  p.executa("update " + itens + " set qtderelacionada=12 where codigo='E'");
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  LancaVendaPaga(venda, d);
  const QString n = d.Numero;
  EXPECT_EQ(linhas("select empresa,substring(numero,1,2),empresapar from venda where placa='" + n +
                   "' order by empresa"),
            (QStringList{"FILIAL|SI|LOJA", "LOJA|EI|LOJA"}));
  const auto saldos = [this] {
    return valor("select group_concat(concat(codigo,' ',empresa,' ',cast(saldo as double)) order by codigo,empresa) "
                 "from estoque where codigo in ('C','E')");
  };
  EXPECT_EQ(saldos(), "C FILIAL 97,C LOJA 100,E FILIAL 76,E LOJA 100");
  SessaoMovimento s;
  s.Base = sessao;
  PedidoCancelamento c;
  c.TipoNome = QStringLiteral("Venda");
  c.TipoCodigo = QStringLiteral("1");
  c.Numero = n;
  c.Empresa = QStringLiteral("LOJA");
  c.Cliente = venda.Cliente;
  c.Recno = valor("select recno from venda where numero='" + n + "' and empresa='LOJA'").toLongLong();
  for (const QString& r : linhas("select concat(recno,'|',documento) from recpag where documento like '" + n + "%'"))
    c.Financeiro << EntradaListada{r.section('|', 0, 0).toLongLong(), r.section('|', 1)};
  CancelamentoMovimento cancela(s, c);
  ASSERT_TRUE(cancela.Executa(FormaCancelamento::Exclui)) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select count(*) from venda where substring(numero,1,2) in ('SI','EI')"), "0");
  EXPECT_EQ(saldos(), "C FILIAL 100,C LOJA 100,E FILIAL 100,E LOJA 100");
}

// A sale of FILIAL's goods whose internal entry here is refused by the
// movement's check (its raw material short where the balance may not go
// negative): the sale is refused whole, nothing written, no stock moved, where
// it was stored with the exit from FILIAL but no entry here (the goods taken
// from both companies).
TEST_F(PagamentoLancamentoTest, ItemDeOutraEmpresaRecusadoNoMovimentoInternoRecusaAVenda) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  p.executa("insert into estoque (codigo,descricao,empresa,saldo,precovenda) values ('B','Produto B','FILIAL',100,25)");
  p.executa("update estoque set saldo=0.2 where codigo='E' and empresa='LOJA'");
  vende("B", 1);
  p.executa("update " + sessao.TabelaMaquina(QStringLiteral("itbalcao")) + " set empresabaixa='FILIAL'");
  EstoqueNegativo = false;  // as the till's session holds it
  const auto saldos = [this] {
    return valor("select group_concat(concat(codigo,' ',empresa,' ',cast(saldo as double)) order by codigo,empresa) "
                 "from estoque where codigo in ('B','E')");
  };
  const QString antes = saldos();
  p.roteiro.limpa();
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  try {
    LancaVendaPaga(venda, d);
    ADD_FAILURE() << "a venda foi gravada";
  } catch (const ERecusaLancamento& e) {
    EXPECT_TRUE(e.mensagem().contains("o ítem [B Produto B] não pôde ser lançado no movimento de entrada interna da "
                                      "empresa LOJA: nada foi gravado !!!"))
        << e.mensagem().toStdString();
  }
  EXPECT_TRUE(p.roteiro.textos().join(u'|').contains("com saldo insuficiente")) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(saldos(), antes);
}

// A sale whose movement documents cannot be numbered (the counter of their
// kind refuses to move): the raw materials' consumption of a product with a
// technical sheet, the internal entry of goods from another company's stock.
// The sale is refused whole naming why, with no window while its posting holds
// the rows, nothing written and no stock moved, where the sale was stored with
// its raw materials left unconsumed.
TEST_F(PagamentoLancamentoTest, MovimentoSemNumeroRecusaAVendaComOMotivo) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  p.executa("insert into estoque (codigo,descricao,empresa,saldo,precovenda) values ('B','Produto B','FILIAL',100,25)");
  const auto saldos = [this] {
    return valor("select group_concat(concat(codigo,' ',empresa,' ',cast(saldo as double)) order by codigo,empresa) "
                 "from estoque where codigo in ('B','E')");
  };
  const struct {
    const char* Caso;
    const char* Coluna;
    const char* Tipo;
    const char* Baixa;
  } casos[] = {{"matéria prima", "SaidaInterna", "SI", ""}, {"entrada interna", "EntradaInterna", "EI", "FILIAL"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from " + sessao.TabelaMaquina(QStringLiteral("itbalcao")));
    vende("B", 1);
    p.executa("update " + sessao.TabelaMaquina(QStringLiteral("itbalcao")) + " set empresabaixa='" +
              QString::fromLatin1(c.Baixa) + "'");
    const QString antes = saldos();
    const kvtest::ContadorParado parado{p, c.Coluna, "contador de movimentos fora do ar"};
    MensagemNoLancamento janelas;
    DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
    QString falha;
    try {
      LancaVendaPaga(venda, d);
    } catch (const EDatabaseError& e) {
      falha = e.Message();
    }
    EXPECT_EQ(falha, QStringLiteral("não foi possível gerar o número do documento (%1): contador de movimentos fora "
                                    "do ar")
                         .arg(QString::fromLatin1(c.Tipo)));
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_FALSE(d.AlgoGravado);
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    EXPECT_EQ(saldos(), antes);
  }
}

// A sale with goods given back: the returned row is written as "X" with
// "[Troca]" before its detail and lowers no stock (the exchange's own posting
// puts it back once); no row carries a seller or a commission.
// The internal entry and exit of a sale of another company's goods are numbered
// as the till's session draws them: its workstation ends their numbers, not the
// program's.
TEST_F(PagamentoLancamentoTest, MovimentosInternosNumeradosComoASessao) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  p.executa("insert into estoque (codigo,descricao,empresa,saldo) values ('C','Produto C','FILIAL',100)");
  vende("C", 1);
  p.executa("update " + sessao.TabelaMaquina(QStringLiteral("itbalcao")) + " set empresabaixa='FILIAL'");
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  LancaVendaPaga(venda, d);
  ASSERT_NE(sessao.Maquina, NumeroMaquina);
  EXPECT_EQ(linhas("select distinct substring_index(numero,'/',-1) from venda where placa='" + d.Numero + "'"),
            QStringList{sessao.Maquina});
}

TEST_F(PagamentoLancamentoTest, TrocaSemVendedorNemComissaoEDevolvidoSemBaixa) {
  const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  sessao.Config.ComissaoProduto = true;
  vende("A", 4);
  vende("B", 1);
  p.executa("update " + itens + " set vendedor='José',comissao=3,vlcomissao=1 where codigo='A'");
  p.executa("update " + itens + " set tipo='D',imprimiu='T',detalhada='azul' where codigo='B'");
  const TotaisVenda t = SomaPagamento(sessao);
  ASSERT_GT(t.Troca, 0);
  DadosFinalizacao d = pagamento(double(t.Total - t.Troca));
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select codigo,tipo,detalhada,vendedor,concat(cast(comissao as double)),"
                   "concat(cast(vlcomissao as double)) from vendadet where numero='" + d.Numero + "' order by codigo"),
            (QStringList{"A|1|||0|0", "B|X|[Troca] azul||0|0"}));
  EXPECT_EQ(saldo("A"), "96");
  EXPECT_EQ(saldo("B"), "101");
}


// The sale's service taxes (PIS, COFINS, IR and CSLL of its service note) are
// those of all its lines, whatever the order they were typed in: goods typed
// after the service were left out of them (PIS 0,17 where the lines hold 0,44; IR 0,15 where 0,30).
TEST_F(PagamentoLancamentoTest, ImpostosDoServicoSobreTodasAsLinhasEmQualquerOrdem) {
  p.executa("update estoque set irrf=1.5,csll=1 where codigo in ('A','D')");
  const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  for (const QStringList& ordem : {QStringList{"A", "B", "D"}, QStringList{"D", "A", "B"}, QStringList{"A", "D", "B"}}) {
    for (const QString& c : ordem) vende(c, 1);
    DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
    LancaVendaPaga(venda, d);
    EXPECT_EQ(valor("select concat(servpis,' ',servcofins,' ',servir,' ',servcsll) from venda where numero='" +
                    d.Numero + "'"),
              "0.4400 2.0200 0.3000 0.2000")
        << ordem.join(u',').toStdString();
    p.executa("delete from " + itens);
  }
}
// A trigger of the test's database that makes a write fail, dropped when the
// test ends.
struct Gatilho {
  Gatilho(const Partida& P, const QString& Nome, const QString& Corpo) : p(P), nome(Nome) {
    p.executa("create trigger " + nome + u' ' + Corpo);
  }
  ~Gatilho() { p.executa("drop trigger if exists " + nome); }
  const Partida& p;
  QString nome;
};

// With the detailed payment the sale commits before the terms window opens: a
// return that cannot be stored (no return number drawn) undoes it there, so the
// terms are never asked for a sale that is then refused, and nothing of it, nor
// the stock of what it sold, stays to be paid a second time.
TEST_F(PagamentoLancamentoTest, TrocaSemNumeroDesfazAVendaDetalhadaAntesDosPrazos) {
  const QString itens = sessao.TabelaMaquina(QStringLiteral("itbalcao"));
  vende("A", 4);
  vende("B", 1);
  p.executa("update " + itens + " set tipo='D',imprimiu='T' where codigo='B'");
  const TotaisVenda t = SomaPagamento(sessao);
  ASSERT_GT(t.Troca, 0);
  DadosFinalizacao d = pagamento(double(t.Total - t.Troca));
  bool prazos = false;
  d.Detalhado = true;
  d.PagamentoDetalhado = [&prazos](const QString&) { return prazos = true; };
  const Gatilho semDevolucao{p, "semdevolucao",
                             "before update on contador for each row begin if "
                             "not (new.DevolucaoCliente <=> old.DevolucaoCliente) then signal sqlstate '45000' set "
                             "message_text='contador de devoluções fora do ar'; end if; end"};
  // No window waits on the cashier while the posting holds the sale's rows:
  // the failure names why, told once it is undone.
  MensagemNoLancamento janelas;
  QString falha;
  try {
    LancaVendaPaga(venda, d);
  } catch (const EDatabaseError& e) {
    falha = e.Message();
  }
  EXPECT_TRUE(falha.startsWith("sem número de devolução: ")) << falha.toStdString();
  EXPECT_TRUE(falha.contains("contador de devoluções fora do ar")) << falha.toStdString();
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_FALSE(prazos);
  EXPECT_FALSE(d.AlgoGravado);
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(saldo("A"), "100");
  EXPECT_EQ(saldo("B"), "100");
}

// With the detailed payment the sale and its terms commit before the rest of
// its posting: a rest that fails (here the till row of the exchange voucher)
// is told with the sale's number as stored, and the work rows are cleared, so
// the payment screen never offers the stored sale to be paid and stored again.
TEST_F(PagamentoLancamentoTest, RestoDoPagamentoDetalhadoQueFalhaDeixaAVendaGravada) {
  vende("A", 2);
  DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
  bool prazos = false;
  d.Detalhado = true;
  d.PagamentoDetalhado = [&prazos](const QString&) { return prazos = true; };
  venda.ValorValeTroco = 3;
  const Gatilho semCaixa{p, "semcaixa",
                         "before insert on caixa for each row signal sqlstate '45000' set "
                         "message_text='caixa fora do ar'"};
  bool pago = false;
  ASSERT_NO_THROW(pago = FinalizarPagamento(venda, d));
  EXPECT_TRUE(pago);
  EXPECT_TRUE(prazos);
  ASSERT_FALSE(d.Numero.isEmpty());
  EXPECT_EQ(rastro(), (QStringList{"venda=1", "vendadet=1", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(valor("select numero from venda"), d.Numero);
  EXPECT_TRUE(p.roteiro.textos().last().startsWith(sessao.Apelido() + ", a venda [" + d.Numero +
                                                   "] foi gravada, mas o que segue a gravação não foi concluído: "))
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from " + itens()), "0");
  EXPECT_EQ(venda.NumeroUltimaVenda, d.Numero);
}

// The detailed payment at "a0" with change (5,00) and an exchange voucher
// (3,00) ends without its terms: "12" reversed the sale while a0's terms window
// was open, or (the document still there) paid it. Nothing of the payment was
// received at a0: no change leaves its drawer, and no voucher posts the
// payment's forms as till movements. The work rows of the stored part go; the
// sale is not the workstation's last.
TEST_F(PagamentoLancamentoTest, PagamentoDetalhadoSemPrazosNaoDaTrocoNemValeDeVendaEstornada) {
  const struct {
    const char* caso;
    bool estorna;
  } casos[] = {{"estornada", true}, {"paga em outro caixa", false}};
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from %1").arg(t));
    p.executa("delete from " + itens());
    p.executa("update " + sessao.TabelaConfig + " set ultimavenda=''");
    p.roteiro.limpa();
    vende("A", 2);
    DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total));
    d.Detalhado = true;
    d.Troco = 5;
    d.Valores.Pagamento[2] = 10;
    d.Valores.Forma[2] = "CREDIARIO";
    venda.ValorValeTroco = 3;
    d.PagamentoDetalhado = [&](const QString& n) {
      if (c.estorna) {
        e.B.executa("delete from vendadet where numero='" + n + "'");
        e.B.executa("delete from venda where numero='" + n + "'");
      }
      return false;
    };
    ASSERT_TRUE(FinalizarPagamento(venda, d));
    EXPECT_TRUE(d.SemPrazos);
    EXPECT_EQ(linhas("select formapagamento from caixa order by recno"), QStringList{});
    EXPECT_EQ(valor("select count(*) from " + itens()), "0");
    EXPECT_EQ(valor("select coalesce(ultimavenda,'') from " + sessao.TabelaConfig), "");
    EXPECT_EQ(p.roteiro.textos(), QStringList{});
  }
}

// An exchange voucher given on a sale whose payment carries cash and other
// forms (a captured note's amounts): the forms are the sale's own and enter
// the till once, under "PRODUTO"; the voucher's movement adds none of them
// again, so the X reading and the closing count the card once.
TEST_F(PagamentoLancamentoTest, ValeTrocaNaoLancaDeNovoAsFormasDaVenda) {
  vende("A", 2);
  const double total = double(SomaPagamento(sessao).Total);
  DadosFinalizacao d = pagamento(total - 2, 2, "VISA");
  venda.ValorValeTroco = 3;
  LancaVendaPaga(venda, d);
  EXPECT_EQ(linhas("select FormaPagamento,count(*),concat(cast(sum(Valor) as double)) from caixa where "
                   "FormaPagamento='VISA' group by FormaPagamento"),
            QStringList{"VISA|1|2"});
  EXPECT_EQ(linhas("select Documento,FormaPagamento from caixa where NumeroDocumento='VALE TROCA' order by recno"),
            QStringList{QString(d.Numero + "-F01|VALE TROCA")});
}

TEST_F(PagamentoLancamentoTest, DoisDeadlocksSeguidosAVendaGravadaUmaVezInteira) {
  vende("A", 2);
  vende("C", 1);
  vende("E", 1);
  DadosFinalizacao d = pagamento(22, 33, "VISA", 3);
  const int antes = kv::teste::repeticoesLancamento();
  // The first two runs die of a deadlock at different points: at the stock
  // balances and at the till movement.
  int mortes = 0;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (mortes == 0 && sql.startsWith(QLatin1String("update estoque"))) return ++mortes, 1213;
    if (mortes == 1 && sql.startsWith(QLatin1String("insert into caixa"))) return ++mortes, 1213;
    return 0;
  });
  LancaVendaPaga(venda, d);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(mortes, 2);
  EXPECT_EQ(kv::teste::repeticoesLancamento(), antes + 2);
  EXPECT_EQ(rastro(), (QStringList{"venda=1", "vendadet=3", "caixa=2", "recpag=10", "serievn=0"}));
  EXPECT_EQ(valor("select numero from venda"), d.Numero);
  EXPECT_EQ(saldo("A") + "|" + saldo("C") + "|" + saldo("E"), "98|99|99");
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

// A sale that leaves an exchange voucher besides its payment by other forms:
// the voucher's till movement is its own, and each other form enters the till
// once, with the sale's movements.
TEST_F(PagamentoLancamentoTest, ValeTrocaNaoLancaOutraVezAsOutrasFormas) {
  const struct {
    const char* caso;
    double outras[3];
    QStringList movimentos;
  } casos[] = {
      {"cartão", {10, 0, 0}, {"PRODUTO|DINHEIRO|10", "PRODUTO|CREDIARIO|10", "VALE TROCA|VALE TROCA|10"}},
      {"cartão e cheque",
       {6, 4, 0},
       {"PRODUTO|DINHEIRO|10", "PRODUTO|CREDIARIO|6", "PRODUTO|CHEQUE|4", "VALE TROCA|VALE TROCA|10"}},
      {"só dinheiro", {0, 0, 0}, {"PRODUTO|DINHEIRO|20", "VALE TROCA|VALE TROCA|3"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag"}) p.executa(QStringLiteral("delete from %1").arg(t));
    p.executa("delete from " + itens());
    vende("A", 2);
    const double total = double(SomaPagamento(sessao).Total);
    const double outras = c.outras[0] + c.outras[1] + c.outras[2];
    DadosFinalizacao d = pagamento(total - outras, c.outras[0], "CREDIARIO");
    d.Valores.Pagamento[3] = c.outras[1];
    d.Valores.Forma[3] = "CHEQUE";
    venda.ValorValeTroco = 3;
    ASSERT_TRUE(FinalizarPagamento(venda, d));
    EXPECT_EQ(linhas("select concat(NumeroDocumento,'|',FormaPagamento,'|',cast(Valor as double)) from caixa "
                     "order by recno"),
              c.movimentos);
  }
}

// A conflict with another transaction at each statement of the posting in
// turn (ConflitoEmCadaComando): the sale is stored once, whole, with the next
// number, and the cashier is told nothing.
class ConflitoNoLancamentoTest : public PagamentoLancamentoTest {
protected:
  void conflitoEmCadaComando(const DadosFinalizacao& Pagamento) {
    DadosFinalizacao modelo = Pagamento;
    modelo.Numero.clear();
    modelo.SorteiaNumero = true;
    modelo.LogOperacao = QStringLiteral("Venda");
    modelo.LogDetalhe = QStringLiteral("paga no caixa");
    const TVendaEmCurso vendaAntes = venda;
    ConflitoEmCadaComando(p, sessao.Rede, [&] {
      DadosFinalizacao d = modelo;
      venda = vendaAntes;
      LancaVendaPaga(venda, d);
      return d.Numero;
    });
    EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  }
};

TEST_F(ConflitoNoLancamentoTest, VendaComImpostosServicoMateriaPrimaECartao) {
  venda.Cliente = QStringLiteral("PF SP");
  vende("A", 2);
  vende("B", 1);
  vende("C", 3);
  vende("D", 1);
  vende("E", 2);
  conflitoEmCadaComando(pagamento(40, 105, "VISA", 3));
}

// Goods given back: the exchange's own posting (its stock back, its credit)
// runs inside the sale's.
TEST_F(ConflitoNoLancamentoTest, VendaComTroca) {
  vende("A", 4);
  vende("B", 1);
  p.executa("update " + itens() + " set tipo='D',imprimiu='T' where codigo='B'");
  const TotaisVenda t = SomaPagamento(sessao);
  ASSERT_GT(t.Troca, 0);
  conflitoEmCadaComando(pagamento(double(t.Total - t.Troca)));
}

TEST_F(ConflitoNoLancamentoTest, ItensDeCadaTipo) {
  itensDeCadaTipo();
  conflitoEmCadaComando(pagamento(double(SomaPagamento(sessao).Total)));
}

}  // namespace
}  // namespace kvtest
