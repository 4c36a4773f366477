// The shop's price formulas on a movement document's products, checked against
// an independent evaluation by python3, all prices of a run together, and the
// consignment return relation of a consigned sale with its returns.
#include <QProcess>

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "products/EstCadFormulas.h"
#include "stock/tests/EstMovCabecalhoTeste.h"

namespace kvtest {
namespace {

class PrecoMovimentoTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precocompra,precocusto,margemlucro,precovenda,"
              "precovendaantigo,unidade) values ('A','LOJA','A',0,10,12.5,40,20,0,'UN'),('B','LOJA','B',0,3.33,4,"
              "25,9,0,'UN')");
    cabecalho("venda", "CP-00000001/07", "2", "ACME", 0, "data=curdate()");
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,tipo) values "
              "('LOJA','CP-00000001/07','A',1,10,'2'),('LOJA','CP-00000001/07','B',1,3,'2'),"
              "('LOJA','CP-00000001/07','SEMCADASTRO',1,3,'2')");
  }
  // This workstation's return work table, as the schema makes it.
  void criaDetx() {
    ExecutaSql("create table if not exists " + sessao_.TabelaMaquina("detx") +
                   " (codigo varchar(30),CodigoFornecedor varchar(30),descricao varchar(100),unidade varchar(10),"
                   "desconto double,vldesconto double,acrescimo double,qtde double,classificacaofiscal varchar(20),"
                   "precovenda double)",
               &p.amb.db().Tmp, false);
  }
  void abreCom(const QString& F, const QString& Fp = {}, const QString& Fpr = {}) {
    abre("Compra", {}, [&](SessaoMovimento& s) {
      s.Config.FormulaCalculo = F;
      s.Config.FormulaCalculoPro = Fp;
      s.Config.FormulaCalculoProRev = Fpr;
    });
    ASSERT_TRUE(arq_->Venda.Locate("numero", "CP-00000001/07"));
  }
  // The prices of a formula worked out by python3 on its own: the letters
  // replaced by the values, the sale and resale parts split, each evaluated
  // and rounded to cents ("-" when none).
  static QString python(const QString& F, const QString& Pro, const QString& ProRev, const QString& Valores) {
    static const char* script = R"(
import sys
f, fp, fpr, vals = sys.argv[1:5]
v = dict(x.split('=') for x in vals.split(';'))
def troca(t):
    for l in 'PCOFSGDIHMKY':
        while l in t:
            t = t.replace(l, ('%.2f' % float(v.get(l, '0'))).replace('.', ','), 1)
    return t.replace(',', '.')
def conta(e):
    e = e.strip()
    if not e: return '-'
    try: r = round(eval(e) + 1e-9, 2)
    except Exception: return '-'
    return ('%.2f' % r) if r > 0 else '-'
t = troca(f); venda = revenda = ''
if ';' in t:
    if 'V=' in t: venda = t[t.index('V=')+2:][:t.index(';')-2]
    if 'R=' in t: revenda = t[t.index('R=')+2:][:500]
elif 'V=' in t: venda = t[t.index('V=')+2:][:300]
elif 'R=' in t: revenda = t[t.index('R=')+2:][:300]
else: venda = t
def promo(x, m):
    x = troca(x)
    return x[x.index(m)+2:] if m in x else x
print('|'.join([conta(venda), conta(revenda), conta(promo(fp, 'X=')) if fp else '-', conta(promo(fpr, 'Z=')) if fpr else '-']))
)";
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), F, Pro, ProRev, Valores});
    py.waitForFinished(10000);
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
  }
  QString precos(const char* Codigo) const {
    return valor(QStringLiteral("select concat_ws('|',precovenda+0e0,coalesce(precorevenda,0)+0e0,"
                                "coalesce(precopromocao,0)+0e0,coalesce(precopromocaorevenda,0)+0e0,"
                                "precovendaantigo+0e0) from estoque where codigo='%1'")
                     .arg(QLatin1String(Codigo)));
  }
};

TEST_F(PrecoMovimentoTest, FormulasConferemComOPython) {
  const struct {
    const char* Formula;
    const char* Pro;
    const char* ProRev;
  } casos[] = {
      {"V=P*1,8;R=P*1,5", "", ""},
      {"C+C*M/100", "X=C*1,1", "Z=(P+C)/2"},
      {"R=P*2,25", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Formula);
    p.executa("update estoque set precovenda=20,precorevenda=0,precopromocao=0,precopromocaorevenda=0,"
              "precovendaantigo=0");
    abreCom(QString::fromLatin1(c.Formula), QString::fromLatin1(c.Pro), QString::fromLatin1(c.ProRev));
    ASSERT_TRUE(arq_->CalcularPreco(true));
    EXPECT_EQ(ultima(), "ana Calculo de Preço de Produtos Realizado com Sucesso!!!");
    const struct {
      const char* Codigo;
      const char* Valores;
    } produtos[] = {{"A", "P=10;C=12.5;M=40"}, {"B", "P=3.33;C=4;M=25"}};
    for (const auto& p2 : produtos) {
      const QString esperado = python(QString::fromLatin1(c.Formula), QString::fromLatin1(c.Pro),
                                      QString::fromLatin1(c.ProRev), QString::fromLatin1(p2.Valores));
      const QStringList partes = esperado.split(u'|');
      ASSERT_EQ(partes.size(), 4) << esperado.toStdString();
      const QStringList gravados = precos(p2.Codigo).split(u'|');
      // A price the formula does not give stays as it was (20 for the sale, 0 for the others).
      const QStringList antes{"20", "0", "0", "0"};
      for (int i = 0; i < 4; ++i) {
        const double g = gravados[i].toDouble();
        if (partes[i] == u"-") EXPECT_EQ(gravados[i], antes[i]) << p2.Codigo << ' ' << i;
        else EXPECT_DOUBLE_EQ(g, partes[i].toDouble()) << p2.Codigo << ' ' << i;
      }
      // The price before the run kept as the old price.
      EXPECT_EQ(gravados[4], "20");
    }
  }
  // No formula: refused, nothing priced.
  p.executa("update estoque set precovenda=20");
  abreCom(QString());
  EXPECT_THROW(arq_->CalcularPreco(true), EAbort);
  EXPECT_EQ(ultima(), "ana essa função só pode ser executada se você definir no cadastro de Estoque a Fórmula de "
                      "Calculo Personalizada.");
  // A failure at any statement leaves every price as it was.
  abreCom(QStringLiteral("V=P*2;R=P*3"), QStringLiteral("X=P"));
  const QString antes = valor("select group_concat(concat_ws(',',precovenda,precorevenda,precopromocao,"
                              "precovendaantigo) order by codigo) from estoque");
  kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.contains("precovendaantigo") ? 1064 : 0; });
  EXPECT_ANY_THROW(arq_->CalcularPreco(false));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select group_concat(concat_ws(',',precovenda,precorevenda,precopromocao,precovendaantigo) order by "
                  "codigo) from estoque"),
            antes);
}

TEST_F(PrecoMovimentoTest, RelacaoDaConsignacaoComDuasDevolucoes) {
  cabecalho("venda", "VC-00000001/07", "A", "JOSE", 0, "acrescimototal=5,descontototal=2");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo) values "
            "('LOJA','VC-00000001/07','A',10,10,100,'A'),('LOJA','VC-00000001/07','A',2,10,20,'A'),"
            "('LOJA','VC-00000001/07','B',4,5,20,'A')");
  cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='VC-00000001/07'");
  cabecalho("venda", "CD-00000002/07", "B", "JOSE", 0, "placa='VC-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,tipo) values "
            "('LOJA','CD-00000001/07','A',3,30,'B'),('LOJA','CD-00000002/07','A',2,20,'B'),"
            "('LOJA','CD-00000002/07','Z',1,99,'B')");
  abre("Venda Consignada");
  criaDetx();
  const TEstoqueArq::RelacaoConsignacao r = arq_->CriaRelacaoDevolucaoConsignacao("LOJA", "VC-00000001/07");
  ASSERT_TRUE(r.Achou);
  EXPECT_EQ(double(r.Devolvido), 50.0);
  // 5 + (140 - 50) - 2: the consigned sale's own surcharge and discount.
  EXPECT_EQ(double(r.Total), 93.0);
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde_vc_sd+0e0) order by recno) from vendadet where "
                  "numero='VC-00000001/07'"),
            "A5,A2,B4");
  EXPECT_EQ(valor("select concat_ws('|',icmsfrete+0e0,destinatario,total+0e0) from venda where "
                  "numero='VC-00000001/07'"),
            "50|[CD-00000001/07][CD-00000002/07]|93");
  // A number not found changes nothing; an empty one is refused outside a consigned sale.
  EXPECT_FALSE(arq_->CriaRelacaoDevolucaoConsignacao("LOJA", "VC-99").Achou);
  abre("Locação");
  EXPECT_THROW(arq_->CriaRelacaoDevolucaoConsignacao("LOJA", ""), EAbort);
  EXPECT_EQ(ultima(), "ana o número da venda consignada deve ser colocada no objeto, Verifique !!!");
}

// Removed lines count nothing: the sale's removed line is not with the
// customer, nor is a return's removed line given back (10 off the returned
// value and 10 more on the total).
TEST_F(PrecoMovimentoTest, RelacaoDaConsignacaoSemLinhasRemovidas) {
  cabecalho("venda", "VC-00000001/07", "A", "JOSE", 0);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo) values "
            "('LOJA','VC-00000001/07','A',5,10,50,'A'),('LOJA','VC-00000001/07','B',4,5,20,'R')");
  cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='VC-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,tipo) values "
            "('LOJA','CD-00000001/07','A',2,20,'B'),('LOJA','CD-00000001/07','A',1,10,'R')");
  abre("Venda Consignada");
  criaDetx();
  const TEstoqueArq::RelacaoConsignacao r = arq_->CriaRelacaoDevolucaoConsignacao("LOJA", "VC-00000001/07");
  ASSERT_TRUE(r.Achou);
  EXPECT_EQ(valor("select concat_ws('|',icmsfrete+0e0,total+0e0,(select group_concat(concat(codigo,qtde_vc_sd+0e0) "
                  "order by recno) from vendadet where numero='VC-00000001/07')) from venda where "
                  "numero='VC-00000001/07'"),
            "20|30|A3,B0");
}

// A return that names its sale line gives back that line, not the first one
// of the same product: two lines of A, the second returned whole.
TEST_F(PrecoMovimentoTest, RelacaoDaConsignacaoPelaLinhaDevolvida) {
  cabecalho("venda", "VC-00000001/07", "A", "JOSE", 0);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,precovenda,total,tipo) values "
            "('LOJA','VC-00000001/07','A',5,10,50,'A'),('LOJA','VC-00000001/07','A',5,8,40,'A')");
  const QString segunda = valor("select max(recno) from vendadet where numero='VC-00000001/07'");
  cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='VC-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,total,tipo,classificacaofiscal) values "
            "('LOJA','CD-00000001/07','A',5,40,'B','" + segunda + "')");
  abre("Venda Consignada");
  criaDetx();
  ASSERT_TRUE(arq_->CriaRelacaoDevolucaoConsignacao("LOJA", "VC-00000001/07").Achou);
  EXPECT_EQ(valor("select group_concat(concat(codigo,qtde_vc_sd+0e0) order by recno) from vendadet where "
                  "numero='VC-00000001/07'"),
            "A5,A0");
}

// A return counted in the sale line's units: boxes of 12 consigned, units or
// boxes given back (typed by code, naming no line, or naming its line).
TEST_F(PrecoMovimentoTest, RelacaoDaConsignacaoNasUnidadesDaLinha) {
  const struct {
    const char* Caso;
    const char* Devolucao;  // qtde,qtderelacionada of the return line
    const char* Resta;
  } casos[] = {
      {"6 unidades de caixas de 12", "6,1", "1.5"},
      {"1 caixa de 12", "1,12", "1"},
      {"12 unidades, sem relação", "12,0", "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    cabecalho("venda", "VC-00000001/07", "A", "JOSE", 0);
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,unidade,precovenda,total,tipo) values "
              "('LOJA','VC-00000001/07','A',2,12,'CX',120,240,'A')");
    cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='VC-00000001/07'");
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,qtderelacionada,total,tipo) values "
                             "('LOJA','CD-00000001/07','A',%1,60,'B')")
                  .arg(QString::fromLatin1(c.Devolucao)));
    abre("Venda Consignada");
    criaDetx();
    ASSERT_TRUE(arq_->CriaRelacaoDevolucaoConsignacao("LOJA", "VC-00000001/07").Achou);
    EXPECT_EQ(valor("select qtde_vc_sd+0e0 from vendadet where numero='VC-00000001/07'"), c.Resta);
  }
}

}  // namespace
}  // namespace kvtest
