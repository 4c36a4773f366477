// The item entry of the cashier till through its data module, with a view that
// records what the screen would show: the codes the till understands, the
// refusals, the totals and their rounding, commission and removal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "common/core/Dinheiro.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxAlterarPrecoRegras.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/CxGeralTrocarProdutoRegras.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/CxTelaCaixa.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

struct VisaoTeste : TVisaoCaixa {
  TelaCaixa Tela() const override { return tela; }
  TelaCaixa tela = TelaCaixa::Caixa;
  void MostraTotal(Currency Total) override { total = FormatFloat("#,##0.00", double(Total)); }
  void MostraLinha(const QString& Texto) override { linha = Texto; }
  void MostraQuantidade(const QString& Texto) override { qtde = Texto; }
  bool SaldoVisivel() const override { return saldoVisivel; }
  void MostraSaldo(const QString&) override {}
  bool saldoVisivel = false;
  void HabilitaPagamento(bool) override {}
  void FocaEntrada() override {}
  QString total, linha, qtde;
};

class CaixaEntradaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    estado.ColunaPrecoAtual = "1";
    venda.Cliente = "Balcão";
    venda.Vendedor = "Zé";
    venda.QtdeMultiplicar = 1;
    p.executa("delete from estoquereferencia");
    p.executa("insert into vendedor (Nome,Empresa,Percentual) values ('Zé','LOJA',2),('Bia','LOJA',0)");
    p.amb.executa(QStringLiteral("create table if not exists %1.cfbalcaoa0 like %1.cfbalcao").arg(p.amb.banco()));
    db = std::make_unique<TCaixaDb>(&visao, venda, sessaoDoTeste());
    p.executa("delete from " + itens());
    db->AbreItens();
    // The notes the rules give while an entry goes on, as the screen would show them.
    estado.Informa = [this](const AvisoCaixa& a) { avisosDaEntrada << a.Texto; };
  }
  void TearDown() override {
    db.reset();
    EstoqueTeste::TearDown();
  }
  // A line of product "1" posted straight to the item table on an empty sale:
  // whether it went in, and the detail of each supervisor release it asked
  // (each refused).
  struct LinhaPostada {
    bool Gravou = false;
    QStringList Titulos, Detalhes;
  };
  LinhaPostada postaLinha(const QString& Descricao, double Qtde, double Preco, double Desconto = 0,
                          const QString& Unidade = QString(), double Relacionada = 0) {
    p.executa("delete from " + itens());
    db->AbreItens();
    LinhaPostada r;
    DefineLiberacaoSupervisor([&r](const QString& Titulo, const QString&, const QString&, quint8, int, double,
                                   const QString& Detalhe) {
      r.Titulos << Titulo;
      r.Detalhes << Detalhe;
      return false;
    });
    db->BalcaoMaq.Append();
    db->BalcaoMaq.FieldByName("codigo")->SetAsString("1");
    db->BalcaoMaq.FieldByName("descricao")->SetAsString(Descricao);
    if (!Unidade.isEmpty()) db->BalcaoMaq.FieldByName("unidade")->SetAsString(Unidade);
    if (Relacionada > 0) db->BalcaoMaq.FieldByName("qtderelacionada")->SetAsFloat(Relacionada);
    db->BalcaoMaq.FieldByName("qtde")->SetAsFloat(Qtde);
    db->BalcaoMaq.FieldByName("precovenda")->SetAsFloat(Preco);
    if (Desconto > 0) db->BalcaoMaq.FieldByName("vldesconto")->SetAsFloat(Desconto);
    r.Gravou = kv::guarded([&] { db->BalcaoMaq.Post(); });
    DefineLiberacaoSupervisor({});
    return r;
  }
  // The till's session of these tests: the program's, with the settings the
  // entry reads as the tests start from (Toledo's scale prefix "2").
  static SessaoCaixa sessaoDoTeste() {
    SessaoCaixa s = SessaoCaixaDoPrograma();
    ConfiguracaoCaixa& c = s.Config;
    c.caixavendasemserial = c.TemSerie = c.caixacodbalancapeso = false;
    c.CodigoToledo = "2";
    c.CodigoFilizola.clear();
    c.codigopesagemautomatico.clear();
    c.metodoaproximacao = "A";
    return s;
  }
  // Product G with the combination G-AZUL-P, product 1 sold, stock allowed
  // below zero.
  void umItemEGradeDeG() {
    EstoqueNegativo = true;
    produto("G", 50);
    produto("1", 50);
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G-AZUL-P' from estoque where codigo='G'");
    mudaConfig([](ConfiguracaoCaixa& c) { c.EstoqueNegativo = true; });
    EXPECT_TRUE(entra("1"));
  }
  // The session's work table of the sale's items.
  QString itens() const { return db->Sessao().TabelaMaquina(QStringLiteral("itbalcao")); }
  // The data module made again over the session with the settings Muda gives.
  void mudaConfig(const std::function<void(ConfiguracaoCaixa&)>& Muda) {
    SessaoCaixa s = db->Sessao();
    Muda(s.Config);
    db.reset();
    db = std::make_unique<TCaixaDb>(&visao, venda, s);
    db->AbreItens();
  }
  // The entry of a text: its notes and its refusal kept in avisosDaEntrada; a
  // refusal of the routines it calls aborts it, as on the screen.
  // The chooser of related units: the code "CX1" names the product of Recno by
  // the box of 12 at 95,00.
  static void caixaDe12(const QString& Recno) {
    DefineEscolheUnidadeRelacionada([Recno](const QString&, const QString& Codigo, const QString&,
                                            const QString&) -> EscolhaUnidadeRelacionada {
      if (Codigo == "CX1") return {"CX", 12, 95, Recno, "Caixa com 12"};
      return {};
    });
  }
  // The line's total, typed as the screens that let it be typed hand it over.
  TField* totalDigitavel() {
    TField* total = db->BalcaoMaq.FieldByName("total");
    total->OnSetText = [this](TField* s, const QString& t) { db->LiberaAlteracao(s, t); };
    return total;
  }
  // The current line's quantity, price and total.
  QString linhaDoTotal() const {
    const TZQuery& bm = db->BalcaoMaq;
    return QStringList{bm.FieldByName("qtde")->AsString(), bm.FieldByName("precovenda")->AsString(),
                       bm.FieldByName("total")->AsString()}
        .join('|');
  }
  bool entra(const QString& texto) {
    avisosDaEntrada.clear();
    try {
      const EntradaCaixa e = EntraItemCaixa(*db, estado, texto);
      if (!e.Recusa.Vazio()) avisosDaEntrada << e.Recusa.Texto;
      return e.Entrou;
    } catch (const EAbort&) {
      return false;
    }
  }
  // The product Codigo put into the sale by the routine of captures and kits as
  // the till's item (added to its line when Agrupa); the routine's refusal.
  QString incluiLocal(const char* Codigo, double Qtde, bool Agrupa) {
    DadosItemLocal d;
    d.Origem = QStringLiteral("caixa");
    d.Tipo = QStringLiteral("item");
    d.Agrupar = Agrupa;
    d.Qtde = Qtde;
    d.Codigo = QString::fromLatin1(Codigo);
    d.Empresa = QStringLiteral("LOJA");
    d.Cliente = venda.Cliente;
    d.Vendedor = venda.Vendedor;
    d.TipoLinha = QStringLiteral("C");
    QString motivo;
    IncluiItemLocal(db->Sessao(), estado.ColunaPrecoAtual, d, motivo);
    return motivo;
  }
  QStringList itensGravados() const {
    return linhas(
        "select codigo,codigofornecedor,concat(cast(qtde as double)),concat(cast(precovenda as double)),"
        "concat(cast(total as double)),tipo,numero_item from " +
        itens() + " order by recno");
  }
  // The workstation's serial scratch table, empty.
  void seriaisVazios() const {
    p.amb.executaTmp(
        "create table if not exists tempseriala0 (recno int auto_increment primary key,codigo varchar(11),"
        "descricao varchar(80),codigofornecedor varchar(22),unidade varchar(3),lancado varchar(1),qtde int,"
        "empresa varchar(15),numero varchar(20),maquina varchar(2),registro int)");
    p.amb.executaTmp("delete from tempseriala0");
  }
  // The last message: the last entry's own, else the last one a dialog showed.
  QString ultimaMensagem() const {
    if (!avisosDaEntrada.isEmpty()) return avisosDaEntrada.back();
    return textos().isEmpty() ? QString() : textos().back();
  }

  QStringList avisosDaEntrada;

  VisaoTeste visao;
  EstadoCaixa estado;
  TVendaEmCurso venda;  // the till screen's sale, which its data module works on
  std::unique_ptr<TCaixaDb> db;
};

TEST_F(CaixaEntradaTest, CodigosQueOCaixaEntende) {
  produto("7", 50);
  produto("000008", 50);
  produto("123", 50, "codigofornecedor='7891000100103'");
  produto("55", 50, "precovenda=4");
  p.executa(
      "insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF55' from estoque where "
      "codigo='55'");
  produto("20000", 50);  // its code fills the first five of a scale barcode
  // The internal code as typed wins over a padded one; the padding finds 000008.
  EXPECT_TRUE(entra("7"));
  EXPECT_TRUE(entra("8"));
  EXPECT_TRUE(entra("7891000100103"));
  EXPECT_TRUE(entra("REF55"));
  // "*3" then a code; "code*3".
  EXPECT_FALSE(entra("*3"));
  EXPECT_EQ(visao.qtde, "3");
  EXPECT_TRUE(entra("7"));
  EXPECT_EQ(visao.qtde, "1");
  EXPECT_TRUE(entra("55*2"));
  // Scale barcode with the price: 15,75 of a product of 10,00 is 1,575.
  EXPECT_TRUE(entra("2000012015750"));
  EXPECT_EQ(itensGravados(), (QStringList{
                                 "7||1|10|10|C|1",
                                 "000008||1|10|10|C|2",
                                 "123|7891000100103|1|10|10|C|3",
                                 "55|REF55|1|4|4|C|4",
                                 "7||3|10|30|C|5",
                                 "55||2|4|8|C|6",
                                 "20000||1.575|10|15.75|C|7",
                             }));
  EXPECT_EQ(visao.total, "87,75");
  EXPECT_TRUE(visao.linha.startsWith("  Produto 20000 x 1,575 = 15,75"));
  // With the weight in the barcode: 1,250 kg.
  mudaConfig([](ConfiguracaoCaixa& c) { c.caixacodbalancapeso = true; });
  EXPECT_TRUE(entra("2000017012500"));
  EXPECT_EQ(itensGravados().back(), "20000||1.25|10|12.5|C|8");
  // "*0" and "*-1": told, the multiplier kept.
  EXPECT_FALSE(entra("*0"));
  EXPECT_EQ(ultimaMensagem(), "Ana, informe a quantidade a multiplicar !!!");
  EXPECT_FALSE(entra("*-1"));
  EXPECT_EQ(ultimaMensagem(), "Ana, a quantidade a multiplicar não pode ser negativa !!!");
  EXPECT_EQ(venda.QtdeMultiplicar, 1);
  // A quantity that is none, or beyond what one entry takes, is told naming the
  // field; nothing is entered and the multiplier stays.
  const int antes = itensGravados().size();
  const struct {
    const char* texto;
    const char* mensagem;
  } recusas[] = {
      {"00002*1e9", "Ana, o campo [Quantidade] não aceita número em notação exponencial, digite todos os algarismos !!!"},
      {"7*99999999", "Ana, o campo [Quantidade] aceita no máximo 99.999,999 !!!"},
      {"*99999999999", "Ana, o campo [Quantidade] aceita no máximo 99.999,999 !!!"},
      {"*3,,5", "Ana, o campo [Quantidade] tem mais de uma vírgula, digite como 1.234,56 !!!"},
      {"7*1,234.5", "Ana, o campo [Quantidade] tem os separadores em ordem trocada, digite como 1.234,56 !!!"},
      {"7*abc", "Ana, o campo [Quantidade] não é um número válido !!!"},
      {"7*2,0005", "Ana, o campo [Quantidade] aceita no máximo 3 casas decimais !!!"},
  };
  for (const auto& r : recusas) {
    EXPECT_FALSE(entra(QString::fromUtf8(r.texto))) << r.texto;
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(r.mensagem)) << r.texto;
  }
  EXPECT_EQ(itensGravados().size(), antes);
  EXPECT_EQ(venda.QtdeMultiplicar, 1);
  // With the code the same: goods come back through the exchange, never as a
  // negative quantity.
  EXPECT_FALSE(entra("00007*-2"));
  EXPECT_EQ(ultimaMensagem(), "Ana, a quantidade a multiplicar não pode ser negativa !!!");
  EXPECT_FALSE(entra("7*0"));
  EXPECT_EQ(ultimaMensagem(), "Ana, informe a quantidade a multiplicar !!!");
  EXPECT_EQ(itensGravados().size(), antes);
  // Above the session's limit the quantity is asked; "Não" (and a screen that
  // asks nothing) enters nothing.
  mudaConfig([](ConfiguracaoCaixa& c) {
    c.caixaqtdeconfirmar = 1000;
    c.EstoqueNegativo = c.estoquenegativoorcamento = true;
  });
  QStringList perguntas, respostas{"NAO", "SIM"};
  estado.Pergunta = [&](const AvisoCaixa& a) {
    perguntas << a.Titulo + "|" + a.Tipo + "|" + a.Texto;
    return respostas.takeFirst() == "SIM";
  };
  EXPECT_FALSE(entra("7*99.999"));
  EXPECT_EQ(itensGravados().size(), antes);
  EXPECT_TRUE(entra("7*1.500"));
  EXPECT_TRUE(entra("7*1000"));
  EXPECT_EQ(perguntas, (QStringList{"Responda-me|?|Ana, a quantidade [ 99.999 ] passa de 1.000 unidades, confirma a "
                                    "quantidade ?",
                                    "Responda-me|?|Ana, a quantidade [ 1.500 ] passa de 1.000 unidades, confirma a "
                                    "quantidade ?"}));
  estado.Pergunta = {};
  EXPECT_FALSE(entra("*2000"));
  EXPECT_EQ(venda.QtdeMultiplicar, 1);
  EXPECT_EQ(itensGravados().mid(antes), (QStringList{"7||1500|10|15000|C|9", "7||1000|10|10000|C|10"}));
  // A barcode the server finds equal only with its trailing space is passed
  // over for the internal code read beside it.
  produto("000031", 50, "codigofornecedor='31 '");
  produto("31", 50, "precovenda=6");
  EXPECT_TRUE(entra("31"));
  EXPECT_EQ(itensGravados().back(), "31||1|6|6|C|11");
}

// Which product a typed code names when several hold it: the barcode before an
// internal code, the code with the fewest zeros in front, of two holding one
// barcode the first entered, and only the till's company's products.
TEST_F(CaixaEntradaTest, CandidatosDoCodigoNaOrdemDoCaixa) {
  produto("000500", 50, "codigofornecedor='77'");
  produto("77", 50);
  produto("0042", 50);
  produto("00042", 50);
  produto("000601", 50, "codigofornecedor='888'");
  produto("000602", 50, "codigofornecedor='888'");
  produto("55501", 50);
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,codigofornecedor) "
      "values ('OUTRA','000700','Produto de outra','UN',50,'Produto','S',10,'55501')");
  const struct {
    const char* digitado;
    const char* codigo;
  } casos[] = {{"77", "000500"}, {"42", "0042"}, {"888", "000601"}, {"55501", "55501"}, {"00042", "00042"}};
  for (const auto& c : casos) {
    ASSERT_TRUE(entra(QString::fromLatin1(c.digitado))) << c.digitado << ": " << ultimaMensagem().toStdString();
    EXPECT_EQ(itensGravados().back().section(u'|', 0, 0).toStdString(), c.codigo) << c.digitado;
  }
}

// A price label of a weighable product printed with a zero total: the till reads
// its own scale for the weight, and the price comes from the product.
// The total shown after an item is the server's sum of the work rows: a row
// marked "E" and a row given back ("d", any case) already in the sale count as
// the server counts them, and the new row adds to them.
TEST_F(CaixaEntradaTest, TotalAposItemIgualASomaDosItensGravados) {
  produto("7", 50);
  ASSERT_TRUE(entra("7"));
  p.executa("insert into " + itens() +
            " (codigo,empresa,qtde,precovenda,total,tipo,imprimiu,numero_item) values "
            "('7','LOJA',1,2.25,2.25,'C','E',2),('7','LOJA',1,3.5,3.5,'d ','N',3),('7','LOJA',1,1.1,1.1,'C',null,4)");
  db->AbreItens();
  ASSERT_TRUE(entra("7*3"));
  const QString servidor = valor(
      "select format(sum(case when coalesce(imprimiu,'')<>'E' and coalesce(tipo,'')<>'D' then total else 0 end)-"
      "sum(case when tipo='D' then total else 0 end),2,'pt_BR') from " + itens());
  EXPECT_EQ(visao.total, servidor);
  EXPECT_EQ(visao.total, "37,60");
  // The new row follows the last sale row's number (the row given back has none of its own).
  EXPECT_EQ(valor("select numero_item from " + itens() + " order by recno desc limit 1"), "5");
}

TEST_F(CaixaEntradaTest, EtiquetaSemPrecoDePesavelLeABalanca) {
  produto("20000", 50, "pesavel='S'");
  mudaConfig([](ConfiguracaoCaixa& c) { c.Balanca = "Toledo Genérica"; });
  struct Leitor {
    Leitor() { DefineLePesoBalanca([](const SessaoCaixa&, const QString&) { return std::optional<double>(0.75); }); }
    ~Leitor() { DefineLePesoBalanca({}); }
  } leitor;
  EXPECT_TRUE(entra("2000012000000"));
  EXPECT_EQ(itensGravados(), QStringList{"20000||0.75|10|7.5|C|1"});
  // Without a scale the label's zero total gives one unit at the product's price.
  mudaConfig([](ConfiguracaoCaixa& c) { c.Balanca.clear(); });
  EXPECT_TRUE(entra("2000012000000"));
  EXPECT_EQ(itensGravados().back(), "20000||1|10|10|C|2");
}

// A scale label's weight or price that is not five digits (mistyped, cut
// short) is refused naming it, in either layout, with nothing entered: it was
// read as 0 (one unit at the product's price) or as the digits left (0,125 kg
// of a label of 1,250 kg). A code without the label's characters still enters
// as one unit.
TEST_F(CaixaEntradaTest, EtiquetaDeBalancaSemCincoAlgarismosRecusada) {
  produto("20000", 50, "pesavel='S'");
  const struct {
    bool peso;
    const char* codigo;
    const char* mensagem;
  } casos[] = {
      {true, "20000170125O0", "Ana, o peso [0125O] do código de balança [20000170125O0] não tem cinco algarismos, "
                              "verifique !!!"},
      {true, "20000170125", "Ana, o peso [0125] do código de balança [20000170125] não tem cinco algarismos, "
                            "verifique !!!"},
      {true, "2000017 1250", "Ana, o peso [ 1250] do código de balança [2000017 1250] não tem cinco algarismos, "
                             "verifique !!!"},
      {false, "2000012015,75", "Ana, o preço [015,7] do código de balança [2000012015,75] não tem cinco algarismos, "
                               "verifique !!!"},
      {false, "2000012157", "Ana, o preço [157] do código de balança [2000012157] não tem cinco algarismos, "
                            "verifique !!!"},
      {false, "2000012-1575", "Ana, o preço [-1575] do código de balança [2000012-1575] não tem cinco algarismos, "
                              "verifique !!!"},
  };
  for (const auto& c : casos) {
    mudaConfig([&](ConfiguracaoCaixa& cfg) { cfg.caixacodbalancapeso = c.peso; });
    EXPECT_FALSE(entra(QString::fromUtf8(c.codigo))) << c.codigo;
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.codigo;
    EXPECT_TRUE(itensGravados().isEmpty()) << c.codigo;
  }
  EXPECT_TRUE(entra("2000012"));
  EXPECT_EQ(itensGravados(), QStringList{"20000||1|10|10|C|1"});
}

// A scale label's line is its weight times the price rounded once to the cent
// on the exact product, as every till line: a label printed at 15,08 for 99,90
// a kilo (0,151 kg, 15,0849) is charged 15,08, where the biased rounding took
// 15,0849 to 15,085 and charged 15,09 against the label; half a cent still goes
// up (0,210 kg at 22,50 is 4,73).
TEST_F(CaixaEntradaTest, EtiquetaDeBalancaTotalNoProdutoExato) {
  const struct {
    bool peso;
    const char* preco;
    const char* codigo;
    const char* linha;
  } casos[] = {
      {false, "99.90", "2000012015080", "20000||0.151|99.9|15.08|C|1"},
      {true, "99.90", "2000012001510", "20000||0.151|99.9|15.08|C|1"},
      {false, "22.50", "2000012004730", "20000||0.21|22.5|4.73|C|1"},
      {true, "22.50", "2000012002100", "20000||0.21|22.5|4.73|C|1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    p.executa("delete from " + itens());
    p.executa("delete from estoque where codigo='20000'");
    produto("20000", 50, QStringLiteral("precovenda=") + QLatin1String(c.preco));
    mudaConfig([&](ConfiguracaoCaixa& cfg) { cfg.caixacodbalancapeso = c.peso; });
    ASSERT_TRUE(entra(QString::fromLatin1(c.codigo))) << ultimaMensagem().toStdString();
    EXPECT_EQ(itensGravados(), QStringList{QString::fromLatin1(c.linha)});
  }
  // A price typed on a scale line (stored only on a new row; its total is not
  // made again when stored): 0,151 kg at 99,90 is 15,08.
  p.executa("delete from " + itens());
  p.executa("update estoque set precovenda=10 where codigo='20000'");
  mudaConfig([](ConfiguracaoCaixa& cfg) { cfg.caixacodbalancapeso = true; });
  ASSERT_TRUE(entra("2000012001510"));
  TZQuery& bm = db->BalcaoMaq;
  TField* preco = bm.FieldByName("precovenda");
  preco->OnSetText = [this](TField* s, const QString& t) { db->LiberaAlteracao(s, t); };
  bm.Edit();
  preco->SetText("99,90");
  bm.Post();
  EXPECT_EQ(itensGravados(), QStringList{"20000||0.151|10|15.08|C|1"});
}

// A product's own barcode beginning with the scale prefix (an EAN-8 of the
// restricted range), found whole, is no scale label: it enters as any product,
// with the quantity typed and the balance check, in either layout; it was
// refused as a label without five digits. A label of the same prefix found by
// its first characters is still read as a label.
TEST_F(CaixaEntradaTest, CodigoProprioComOPrefixoDaBalancaEntraComoProduto) {
  produto("123", 3, "codigofornecedor='20123457'");
  produto("20000", 50);
  for (const bool peso : {true, false}) {
    p.executa("delete from " + itens());
    mudaConfig([&](ConfiguracaoCaixa& cfg) { cfg.caixacodbalancapeso = peso; });
    ASSERT_TRUE(entra("20123457")) << peso << ": " << ultimaMensagem().toStdString();
    ASSERT_TRUE(entra("20123457*2")) << peso << ": " << ultimaMensagem().toStdString();
    EXPECT_EQ(itensGravados(), (QStringList{"123|20123457|1|10|10|C|1", "123|20123457|2|10|20|C|2"})) << peso;
    // The stock of 3 is all in the sale: one more is refused by the balance check.
    p.roteiro.limpa();
    p.roteiro.responde("OK");
    p.roteiro.responde("NAO");
    EXPECT_FALSE(entra("20123457")) << peso;
    EXPECT_TRUE(textos().contains("Ana, Solicitado [ 1 ] Disponível [ 0 ] !!!")) << textos().join(" / ").toStdString();
    EXPECT_TRUE(entra(peso ? "2000017012505" : "2000012015750")) << peso;
    EXPECT_EQ(itensGravados().back(), peso ? "20000||1.25|10|12.5|C|3" : "20000||1.575|10|15.75|C|3") << peso;
  }
}

// The balance check counts what the till's rows already hold of the product,
// read with the new row's number and the totals: with 5 in stock, 2 and 2
// enter and 2 more are refused naming the 1 left; a row of it given back
// frees its quantity, and rows of other products count for nothing.
TEST_F(CaixaEntradaTest, SaldoContaOQueOCaixaJaTem) {
  produto("71", 5);
  produto("72", 50);
  EXPECT_TRUE(entra("71*2"));
  EXPECT_TRUE(entra("72*9"));
  EXPECT_TRUE(entra("71*2"));
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(entra("71*2"));
  EXPECT_TRUE(textos().contains("Ana, Solicitado [ 2 ] Disponível [ 1 ] !!!")) << textos().join(" / ").toStdString();
  p.executa("insert into " + itens() + " (codigo,empresa,qtde,total,tipo,imprimiu) values ('71','LOJA',1,10,'D','N')");
  EXPECT_TRUE(entra("71*2"));
  EXPECT_EQ(itensGravados().back(), "71||2|10|20|C|4");
}

TEST_F(CaixaEntradaTest, RecusasDeixamOsItensComoEstavam) {
  produto("9", 50, "ativo='N'");
  produto("11", 50);
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','11','S-0001')");
  produto("12", 0);
  const struct {
    QString texto, mensagem;
  } casos[] = {
      {"404", "Ana, código do produto [404] não existe, verifique !!!"},
      {"9", "Ana, produto [9] inativo. verifique no cadastro de estoque !!!"},
      {"11", "Ana, este produto [11] só pode ser lançado pelo código de serial, verifique !!!"},
      {"S-0001",
       "Ana, este é um número de série que deve ser lançado através do botão LANÇAR SÉRIAL na tela "
       "principal do caixa!"},
      {"2999999000100", "Ana, Código de balança do produto [2999999] e [29999] não Existe."},
      {"' or '1'='1", "Ana, código do produto [' or '1'='1] não existe, verifique !!!"},
  };
  for (const auto& c : casos) {
    p.roteiro.limpa();
    EXPECT_FALSE(entra(c.texto)) << c.texto.toStdString();
    EXPECT_EQ(ultimaMensagem(), c.mensagem);
  }
  // Without balance and negative stock off: told, the recount offered.
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(entra("12"));
  EXPECT_TRUE(ultimaMensagem().contains("reconte o código [12]")) << ultimaMensagem().toStdString();
  // A seller that is not registered.
  venda.Vendedor = "Ninguém";
  produto("13", 5);
  EXPECT_FALSE(entra("13"));
  EXPECT_EQ(ultimaMensagem(),
            "Vendedor [Ninguém] Empresa [LOJA] não Encontrado !!! Cadastre na Tabela de Vendedores !!!");
  EXPECT_TRUE(itensGravados().isEmpty());
}

// The item entry works for the session the till's module was made over: its
// user names the refusals, its company finds the products and owns the items,
// whatever the program's globals say meanwhile.
TEST_F(CaixaEntradaTest, EntradaTrabalhaNaSessaoDoCaixa) {
  produto("1", 50);
  SessaoCaixa sessao = db->Sessao();
  sessao.Login.Apelido = QStringLiteral("Bia");
  db.reset();
  db = std::make_unique<TCaixaDb>(&visao, venda, sessao);
  db->AbreItens();
  GuardaLogin outroUsuario(QStringLiteral("Caio"));
  GuardaEmpresa outraEmpresa(QStringLiteral("MATRIZ"));
  EXPECT_FALSE(entra("404"));
  EXPECT_EQ(avisosDaEntrada, QStringList{"Bia, código do produto [404] não existe, verifique !!!"});
  ASSERT_TRUE(entra("1"));
  EXPECT_EQ(linhas("select codigo,empresa,maquina from " + itens()), QStringList{"1|LOJA|" + sessao.Maquina});
  EXPECT_EQ(PerguntaExcluiItemCaixa(*db).Texto, "Bia, deseja excluir o ítem [ Produto 1 ] ?");
}

// The entry follows the settings of its session, not the program's values: with
// the globals set one way and the session the other, the session decides.
TEST_F(CaixaEntradaTest, EntradaSegueAsConfiguracoesDaSessao) {
  produto("1", 50, "precorevenda=7");
  produto("11", 50);
  produto("20000", 50);
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','11','S-0001')");
  ProgramaAoContrario contrario;
  QStringList pedidos;
  DefineEscolheUnidadeRelacionada(
      [&](const QString& Recno, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
        pedidos << Recno + Codigo;
        return {};
      });
  // Straight in at the column and rate of the session, no product list, no chooser.
  EXPECT_TRUE(entra("1"));
  // The scale prefix of the session.
  EXPECT_TRUE(entra("2000012015750"));
  // Serials required, and a dash is no range of serials.
  EXPECT_FALSE(entra("11"));
  EXPECT_EQ(ultimaMensagem(), "Ana, este produto [11] só pode ser lançado pelo código de serial, verifique !!!");
  EXPECT_FALSE(entra("0008-0009"));
  EXPECT_EQ(ultimaMensagem(), "Ana, código do produto [0008-0009] não existe, verifique !!!");
  DefineEscolheUnidadeRelacionada({});
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(itensGravados(), (QStringList{"1||1|10|10|C|1", "20000||1.575|10|15.75|C|2"}));
  // A session that lets serial products go without one lets it in.
  mudaConfig([](ConfiguracaoCaixa& c) { c.caixavendasemserial = true; });
  EXPECT_TRUE(entra("11"));
  EXPECT_EQ(itensGravados().back(), "11||1|10|10|C|3");
}

TEST_F(CaixaEntradaTest, ModuloCriaAsPastasDosCartoes) {
  // A new program folder (one of them already there in capitals): the till's
  // module makes the folders the card payments exchange their files in.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("BCARD"));
  GuardaGlobal pasta{PastaPrograma, dir.path()};
  GuardaGlobal unidade{UnidadePrograma, QString()};
  mudaConfig([](ConfiguracaoCaixa&) {});
  QStringList pastas;
  for (const QString& p : {"disktef", "disktef/dir_soli", "disktef/dir_resp", "BCARD/req", "BCARD/resp"})
    if (QDir(dir.filePath(p)).exists()) pastas << p;
  EXPECT_EQ(pastas, (QStringList{"disktef", "disktef/dir_soli", "disktef/dir_resp", "BCARD/req", "BCARD/resp"}));
  EXPECT_FALSE(QDir(dir.filePath("bcard")).exists()) << "the folder already there serves";
}

TEST_F(CaixaEntradaTest, TotaisArredondamentoEComissao) {
  produto("1", 50);
  produto("3", 50, "precovenda=0.333");
  produto("4", 50, "comissaoproduto=5");
  produto("5", 50, "comissaovalorproduto=0.5");
  // Two items of 10,00 and an exchange line of 5,00: 15,00.
  ASSERT_TRUE(entra("1*2"));
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,detalhada) values "
            "('1','Produto 1',1,5,5,'D','N','[Troca]')");
  db->SomaCaixa();
  EXPECT_EQ(visao.total, "15,00");
  p.executa("delete from " + itens());
  // Three of 0,333 typed into the grid: truncated 0,99, rounded 1,00.
  for (const char* metodo : {"T", "A"}) {
    mudaConfig([metodo](ConfiguracaoCaixa& c) { c.metodoaproximacao = metodo; });
    db->BalcaoMaq.Append();
    db->BalcaoMaq.FieldByName("codigo")->SetAsString("3");
    db->BalcaoMaq.FieldByName("descricao")->SetAsString("Produto 3");
    db->BalcaoMaq.FieldByName("qtde")->SetAsFloat(3);
    db->BalcaoMaq.FieldByName("precovenda")->SetAsFloat(0.333);
    db->BalcaoMaq.Post();
  }
  EXPECT_EQ(linhas("select concat(cast(total as double)) from " + itens() + " order by recno"),
            (QStringList{"0.99", "1"}));
  p.executa("delete from " + itens());
  // Commission: the seller's 2 %, the product's 5 %, the product's 0,50 a unit.
  ASSERT_TRUE(entra("1"));
  ASSERT_TRUE(entra("4"));
  ASSERT_TRUE(entra("5*4"));
  EXPECT_EQ(linhas("select codigo,concat(cast(comissao as double)),concat(cast(vlcomissao as double)) from " + itens() +
                   " order by recno"),
            (QStringList{"1|2|0.2", "4|5|0.5", "5|5|2"}));
  // The product entered again into its line: the line's commission covers it
  // too, the percentage's and the amount a unit's alike.
  EXPECT_EQ(incluiLocal("4", 1, true), QString());
  EXPECT_EQ(incluiLocal("5", 4, true), QString());
  EXPECT_EQ(linhas("select codigo,concat(cast(qtde as double)),concat(cast(vlcomissao as double)) from " + itens() +
                   " order by recno"),
            (QStringList{"1|1|0.2", "4|2|1", "5|8|4"}));
  // A seller without commission and a product without one: none.
  venda.Vendedor = "Bia";
  ASSERT_TRUE(entra("1"));
  EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from " + itens() + " order by recno desc limit 1"), "0");
  // The sample seller a new database starts with sells, at no commission though
  // seeded at 2 %; once the shop gives it data of its own it is its seller.
  p.executa("insert into vendedor (Nome,Apelido,Empresa,Percentual,Email) values "
            "('Dunvo','Dunvo','LOJA',2,'contato@exemplo.com.br')");
  venda.Vendedor = "Dunvo";
  const struct Caso {
    const char* email;
    const char* vlcomissao;
  } casos[] = {{"contato@exemplo.com.br", "0"}, {"dunvo@loja.com.br", "0.2"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.email);
    p.executa(QStringLiteral("update vendedor set email='%1' where nome='Dunvo'").arg(QLatin1String(c.email)));
    ASSERT_TRUE(entra("1")) << avisosDaEntrada.join('|').toStdString();
    EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from " + itens() + " order by recno desc limit 1"),
              c.vlcomissao);
  }
}

// A line joined by the product entered again takes its commission on the new
// total rounded once to the cent, as a new line does: 7 % of two units at 0,75
// (1,50) is 0,105 and 0,11, where the server's rounding of the double product
// (0,10499...) gave 0,10.
TEST_F(CaixaEntradaTest, ComissaoDaLinhaJuntadaArredondaUmaVez) {
  produto("6", 50, "precovenda=0.75,comissaoproduto=7");
  ASSERT_TRUE(entra("6"));
  EXPECT_EQ(incluiLocal("6", 1, true), QString());
  EXPECT_EQ(linhas("select concat_ws('|',cast(qtde as double),cast(total as double),cast(vlcomissao as double)) from " +
                   itens()),
            (QStringList{"2|1.5|0.11"}));
}

// A line's commission is the exact product rounded half up once, on every road
// a till item comes in by: typed at the till and put by the captures' and kits'
// routine, by the seller's or the product's rate or by the product's amount a
// unit. A bias added to the double product took 0,2448 and 0,2449 (and 0,1249)
// to the cent above.
TEST_F(CaixaEntradaTest, ComissaoDaLinhaNoProdutoExato) {
  const struct {
    const char *caso, *extra, *vlcomissao;
  } casos[] = {{"2 % do vendedor de 12,24", "precovenda=12.24", "0.24"},
               {"1 % do produto de 24,49", "precovenda=24.49,comissaoproduto=1", "0.24"},
               {"0,1249 por unidade do produto", "precovenda=10,comissaovalorproduto=0.1249", "0.12"}};
  for (const bool peloCaixa : {true, false})
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.caso) + (peloCaixa ? " no caixa" : " pela rotina das capturas"));
      p.executa("delete from estoque where codigo='7'");
      p.executa("delete from " + itens());
      produto("7", 50, c.extra);
      if (peloCaixa) ASSERT_TRUE(entra("7")) << avisosDaEntrada.join('|').toStdString();
      else ASSERT_EQ(incluiLocal("7", 1, false), QString());
      EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from " + itens()), QString::fromLatin1(c.vlcomissao));
    }
}

TEST_F(CaixaEntradaTest, MargemDoGrupoEDolarNoPreco) {
  p.executa("delete from grupo");
  p.executa("insert into grupo (descricao,margemlucro) values ('Papel',30)");
  produto("1", 50, "grupo='Papel',precocompra=9");  // 10 over 9: 11 %
  produto("2", 50, "grupo='Papel',precocompra=5");  // 100 %
  const QString aviso = "Ana, a margem de lucro desse produto está inferior a margem definida na tabela de grupo !!!";
  // Told only with the option on, and only below the group's margin (price = total / qtde).
  db->ExibirMargemAbaixo = false;
  ASSERT_TRUE(entra("1"));
  EXPECT_TRUE(textos().isEmpty());
  db->ExibirMargemAbaixo = true;
  ASSERT_TRUE(entra("2*2"));
  EXPECT_TRUE(textos().isEmpty());
  ASSERT_TRUE(entra("1*3"));
  EXPECT_EQ(textos(), QStringList{aviso});
  {
    // A box of 12 of product 2 at 60 sells a unit at 5, its purchase price: told.
    mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
    db->ExibirMargemAbaixo = true;
    const QString recno = valor("select recno from estoque where codigo='2'");
    DefineEscolheUnidadeRelacionada(
        [&](const QString&, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
          if (Codigo == "CX60") return {"CX", 12, 60, recno, "Caixa com 12"};
          return {};
        });
    p.roteiro.limpa();
    ASSERT_TRUE(entra("CX60"));
    DefineEscolheUnidadeRelacionada({});
    mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = false; });
    EXPECT_EQ(linhas("select concat(unidade,'|',cast(qtderelacionada as double),'|',cast(total as double)) from " +
                     itens() + " order by recno desc limit 1"),
              QStringList{"CX|12|60"});
    EXPECT_EQ(textos(), QStringList{aviso});
  }
  // With the day's dollar rate a related unit's price is taken in dollars, rounded
  // to cents; the sale-price routine keeps the register's own price.
  mudaConfig([](ConfiguracaoCaixa& c) {
    c.DolarDia = 5.333;
    c.UsaUnidadeRelacionada = true;
  });
  db->ExibirMargemAbaixo = false;
  const QString recno2 = valor("select recno from estoque where codigo='2'");
  DefineEscolheUnidadeRelacionada(
      [&](const QString&, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
        if (Codigo == "CX2") return {"CX", 12, 10, recno2, "Caixa com 12"};
        return {};
      });
  ASSERT_TRUE(entra("CX2"));
  ASSERT_TRUE(entra("2"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(linhas("select concat(cast(precovenda as double),'|',cast(total as double)) from " + itens() +
                   " order by recno desc limit 2"),
            (QStringList{"10|10", "53.33|53.33"}));
}

// A related unit's price in dollars is the exact price times the day's rate at
// the cent once, half a cent up: 3,00 at 5,0283 is 15,08 (15,0849), where a
// bias added first took it to 15,09.
TEST_F(CaixaEntradaTest, PrecoEmDolarNoCentavoUmaVez) {
  produto("2", 50);
  const QString recno = valor("select recno from estoque where codigo='2'");
  const struct {
    double preco, dolar;
    const char* total;
  } casos[] = {{3, 5.0283, "15.08"}, {1, 2.4449, "2.44"}, {7, 1.4285, "10"}, {2, 1.0025, "2.01"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dolar);
    mudaConfig([&](ConfiguracaoCaixa& k) {
      k.DolarDia = c.dolar;
      k.UsaUnidadeRelacionada = true;
    });
    DefineEscolheUnidadeRelacionada(
        [&](const QString&, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
          if (Codigo == "CXD") return {"CX", 1, c.preco, recno, "Caixa"};
          return {};
        });
    ASSERT_TRUE(entra("CXD"));
    DefineEscolheUnidadeRelacionada({});
    EXPECT_EQ(linhas("select concat(cast(precovenda as double),'|',cast(total as double)) from " + itens() +
                     " order by recno desc limit 1"),
              QStringList{QString::fromLatin1(c.total) + "|" + QString::fromLatin1(c.total)});
  }
}

// A product's price kept at four places is the line's at the cent once, on
// entry and when a typed total takes the line back to it: 15,0849 is 15,08.
TEST_F(CaixaEntradaTest, PrecoDoProdutoEmQuatroCasasNoCentavoUmaVez) {
  produto("3", 50, "precovenda=15.0849");
  ASSERT_TRUE(entra("3"));
  TZQuery& bm = db->BalcaoMaq;
  EXPECT_EQ(linhaDoTotal(), "1|15,08|15,08");
  TField* total = totalDigitavel();
  bm.Edit();
  total->SetText("30,16");
  EXPECT_EQ(linhaDoTotal(), "2|15,08|30,16");
}

// Leaving the grid puts the cursor on the last item (Eof set there): what acts
// on the current item still reads that item, the removal's question, the grid
// of sizes and colours and the serials' total alike.
TEST_F(CaixaEntradaTest, ItemAtualNaUltimaLinhaAposSairDaGrade) {
  produto("1", 50);
  produto("2", 50, "descricao='Café torrado'");
  ASSERT_TRUE(entra("1"));
  ASSERT_TRUE(entra("2*3"));
  const QString recno = valor("select max(recno) from " + itens());
  p.executa("insert into grademovimento (tabela,maquina,id_vendadet,codigo,qtde) values ('itbalcao','a0','" + recno +
            "','2',3)");
  db->BalcaoMaq.First();
  db->SaiGrade();
  ASSERT_TRUE(db->BalcaoMaq.Eof());
  EXPECT_EQ(PerguntaExcluiItemCaixa(*db).Texto, "Ana, deseja excluir o ítem [ Café torrado ] ?");
  EXPECT_EQ(TotaisSeriaisCaixa(*db).Total, 3);
  QStringList grades;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    grades << c.Tabela + "|" + c.Maquina + "|" + c.IdVendaDet + "|" + c.Codigo + "|" + QString::number(c.Qtde);
    return c.IdVendaDet;
  });
  EXPECT_TRUE(GradeDoItemCaixa(*db).Vazio());
  DefineAberturaGradeLancamento({});
  EXPECT_EQ(grades, QStringList{"itbalcao|a0|" + recno + "|2|3"});
}

TEST_F(CaixaEntradaTest, ExclusaoComDireitoOuLiberacao) {
  produto("1", 50);
  ASSERT_TRUE(entra("1"));
  ASSERT_TRUE(entra("1*2"));
  // The question names the current item; nothing to ask in an empty sale.
  const AvisoCaixa pergunta = PerguntaExcluiItemCaixa(*db);
  EXPECT_EQ(QString(pergunta.Texto + u'|' + pergunta.Tipo), "Ana, deseja excluir o ítem [ Produto 1 ] ?|?");
  // With the right: removed, logged.
  estado.PodeExcluirItem = true;
  EXPECT_TRUE(ExcluiItemCaixa(*db, estado));
  EXPECT_EQ(itensGravados().size(), 1);
  EXPECT_EQ(visao.total, "10,00");
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual + " where operacao='Excluir Ítem'"), "1");
  // Without it the supervisor's release is asked; refused, the item stays.
  estado.PodeExcluirItem = false;
  QStringList pedidos;
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Previo, quint8, int,
                                double, const QString& Detalhe) {
    pedidos << Titulo + "|" + Direito + "|" + Previo + "|" + Detalhe;
    return false;
  });
  EXPECT_FALSE(ExcluiItemCaixa(*db, estado));
  DefineLiberacaoSupervisor({});
  // The item named in the release's detail, which its log writes; nothing preset.
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_TRUE(pedidos[0].startsWith("Autorização para Excluir|caixaexcluiritem||")) << pedidos[0].toStdString();
  EXPECT_GT(pedidos[0].size(), QStringLiteral("Autorização para Excluir|caixaexcluiritem||").size());
  EXPECT_EQ(itensGravados().size(), 1);
  EXPECT_TRUE(textos().isEmpty());  // nothing shown by the rules themselves
  db->BalcaoMaq.Delete();
  EXPECT_TRUE(PerguntaExcluiItemCaixa(*db).Vazio());
}

// The releases of the item entry and of the exchange name what they release in
// the detail their log writes, also for a refused attempt; no text is preset for
// the releaser, so a user who holds the right himself is let through.
TEST_F(CaixaEntradaTest, LiberacoesDaEntradaComODetalhe) {
  produto("1", 50, "precominimo=60");
  QStringList pedidos;
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Previo, quint8, int,
                                double, const QString& Detalhe) {
    pedidos << Titulo + "|" + Direito + "|" + Previo + "|" + Detalhe;
    return false;
  });
  // A price below the product's minimum: refused, the item not entered.
  EXPECT_FALSE(entra("1"));
  EXPECT_TRUE(itensGravados().isEmpty());
  EXPECT_FALSE(LiberaTroca(db->Sessao(), QStringLiteral("MARIA")));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(pedidos, (QStringList{"Preço abaixo do Mínimo|CaixaLiberaPrecoMenorMinimo||Preço de Venda do Produto [1 "
                                  "Produto 1] Menor Preço [60,00] Preço de Venda [10,00]",
                                  "Troca de Produtos|CaixaTrocaProduto||Troca de Produtos para Cliente: MARIA"}));
}

// The minimum price against the line's net on the price's places: 10,01 less
// 0,05 is the minimum of 9,96 (9,959999999999999 in double) and asks no
// release; a cent less does.
TEST_F(CaixaEntradaTest, PrecoMinimoContraOLiquidoNasCasasDoPreco) {
  produto("1", 50, "precovenda=10.01,precominimo=9.96");
  const struct {
    double desconto;
    bool pede;
  } casos[] = {{0.05, false}, {0.06, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desconto);
    const LinhaPostada l = postaLinha("Produto 1", 1, 10.01, c.desconto);
    EXPECT_EQ(l.Titulos, c.pede ? QStringList{"Preço abaixo do Mínimo"} : QStringList());
    EXPECT_EQ(l.Gravou, !c.pede);
    EXPECT_EQ(itensGravados().size(), c.pede ? 0 : 1);
  }
}

// A box of 12 has the minimum of the 12 units it holds: 20 for the box is
// below 12 × 7 and asks the release, naming the box's minimum; 90 does not.
TEST_F(CaixaEntradaTest, PrecoMinimoDaCaixaEODasUnidadesQueElaTem) {
  produto("1", 50, "precovenda=8,precominimo=7");
  const struct {
    double preco;
    QStringList pedidos;
  } casos[] = {{20, {"Preço de Venda do Produto [1 Caixa] Menor Preço [84,00] Preço de Venda [20,00]"}}, {90, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preco);
    const LinhaPostada l = postaLinha("Caixa", 1, c.preco, 0, "CX", 12);
    EXPECT_EQ(l.Detalhes, c.pedidos);
    EXPECT_EQ(l.Gravou, c.pedidos.isEmpty());
  }
}

// The box's minimum is worked out in double (1,10 × 3 is 3,3000000000000003):
// a box of 3 sold at exactly its minimum of 3,30 asks no release, a cent less
// does; as many boxes at that price neither.
TEST_F(CaixaEntradaTest, PrecoMinimoDaCaixaNasCasasDoPreco) {
  produto("1", 50, "precovenda=1.5,precominimo=1.1");
  const struct {
    double qtde, preco;
    QStringList pedidos;
  } casos[] = {
      {1, 3.30, {}},
      {2, 3.30, {}},
      {1, 3.29, {"Preço de Venda do Produto [1 Caixa] Menor Preço [3,30] Preço de Venda [3,29]"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.qtde << " at " << c.preco);
    const LinhaPostada l = postaLinha("Caixa", c.qtde, c.preco, 0, "CX", 3);
    EXPECT_EQ(l.Detalhes, c.pedidos);
    EXPECT_EQ(l.Gravou, c.pedidos.isEmpty());
  }
}

// The minimum is a unit's: a line of several units, or of a weight, is held to
// it on each unit it holds. 3 at 10,00 less 9,00 is 7,00 a unit and asks the
// release; less 6,00 is 8,00 a unit and does not; half a kilo at the full price
// (5,00 for the line) asks none, and less 1,50 (7,00 a kilo) does.
TEST_F(CaixaEntradaTest, PrecoMinimoDeCadaUnidadeDaLinha) {
  produto("1", 50, "precovenda=10,precominimo=8");
  const struct {
    double qtde, desconto;
    QStringList pedidos;
  } casos[] = {
      {3, 9, {"Preço de Venda do Produto [1 Produto 1] Menor Preço [8,00] Preço de Venda [7,00]"}},
      {3, 6, {}},
      {0.5, 0, {}},
      {0.5, 1.5, {"Preço de Venda do Produto [1 Produto 1] Menor Preço [8,00] Preço de Venda [7,00]"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.qtde << " less " << c.desconto);
    const LinhaPostada l = postaLinha("Produto 1", c.qtde, 10, c.desconto);
    EXPECT_EQ(l.Detalhes, c.pedidos);
    EXPECT_EQ(l.Gravou, c.pedidos.isEmpty());
    EXPECT_EQ(itensGravados().size(), c.pedidos.isEmpty() ? 1 : 0);
  }
}

// The product's note, the seller and leaving with a sale pending come back as
// values; the rules show nothing themselves.
TEST_F(CaixaEntradaTest, NotaVendedorESaidaComoValores) {
  produto("1", 50, "observacao='Frágil'");
  p.executa("delete from cfbalcaoa0");
  p.executa("insert into cfbalcaoa0 (cliente,vendedor) values ('Balcão','Zé')");
  ASSERT_TRUE(entra("1"));
  EXPECT_EQ(avisosDaEntrada, QStringList{"Frágil"});
  // The seller: the lookup's caption and filter, the one chosen written to the
  // header row; fixed by configuration, refused.
  const ConsultaVendedor c = ConsultaVendedorCaixa(*db);
  EXPECT_TRUE(c.Recusa.Vazio());
  EXPECT_EQ(c.Titulo, "Definição do Vendedor atual [Zé ]");
  EXPECT_TRUE(c.Filtro.endsWith("and Empresa='LOJA'")) << c.Filtro.toStdString();
  DefineVendedorCaixa(*db, "");
  EXPECT_EQ(venda.Vendedor, "Zé");
  DefineVendedorCaixa(*db, "Bia");
  EXPECT_EQ(venda.Vendedor, "Bia");
  EXPECT_EQ(valor("select vendedor from cfbalcaoa0"), "Bia");
  db->caixabalcaovendedorclientefixo = true;
  EXPECT_EQ(ConsultaVendedorCaixa(*db).Recusa.Texto,
            "Ana, não é possível alterar o vendedor, definido em configuração !!!");
  db->caixabalcaovendedorclientefixo = false;
  // Leaving: refused without the right, asked with it; on "SIM" the items go.
  const QString fora =
      "Ana, você não tem Direito a Sair do Caixa com Vendas Pendentes, Exclua os Itens "
      "individualmente ou Conclua a Venda.";
  const AvisoCaixa recusa = PerguntaFecharArquivos(*db, estado, "?");
  EXPECT_EQ(QString(recusa.Texto + u'|' + recusa.Tipo), fora + "|OK");
  estado.PodeAbortarVenda = true;
  EXPECT_EQ(PerguntaFecharArquivos(*db, estado, "?").Tipo, "?");
  EXPECT_TRUE(PerguntaFecharArquivos(*db, estado, "").Vazio());
  FecharArquivos(*db, estado, false);
  EXPECT_TRUE(itensGravados().isEmpty());
  db->AbreItens();
  EXPECT_TRUE(PerguntaFecharArquivos(*db, estado, "?").Vazio());
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(CaixaEntradaTest, UnidadeDescontoEAcrescimoDigitados) {
  produto("1", 50);
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','',0),('CX','UN',12),('FD','KG',6)");
  ASSERT_TRUE(entra("1"));
  TZQuery& bm = db->BalcaoMaq;
  const auto linha = [&] {
    QStringList l{bm.FieldByName("unidade")->AsString()};
    for (const char* c : {"precovenda", "desconto", "vldesconto", "acrescimo", "vlacrescimo"})
      l << QString::number(bm.FieldByName(c)->AsFloat());
    return l.join('|');
  };
  const QString semMudanca = "UN|10|0|0|0|0";
  const struct {
    QString campo, texto, tipopreco;
    bool bloqueia;
    QString antes, depois, mensagem, esperado;
  } casos[] = {
      // The unit: one related to the product's takes the price times its ratio;
      // the product's own (no ratio) keeps it.
      {"unidade", "c'x", "", false, "", "", "", "CX|120|0|0|0|0"},
      {"unidade", "un", "", false, "", "", "", semMudanca},
      {"unidade", "PC", "", false, "", "", "Ana unidade não cadastrada na Tabela de Unidades !!!", semMudanca},
      {"unidade", "FD", "", false, "", "",
       "A unidade relacionada na Tabela de Unidade é [KG] e está diferente da Unidade Padrão do Arquivo de Estoque "
       "que é [UN] Corrija este Conflito !!!",
       semMudanca},
      {"unidade", "CX", "", false, "update estoque set empresa='OUTRA' where codigo='1'",
       "update estoque set empresa='LOJA' where codigo='1'", "Ana, produto não encontrado na arquivo de estoque !!!",
       semMudanca},
      // Discounts: refused on resale and promotion prices only while blocked.
      {"desconto", "5", "P", false, "", "", "", "UN|10|5|0|0|0"},
      {"vldesconto", "1.234,5", "N", true, "", "", "", "UN|10|0|1234.5|0|0"},
      {"desconto", "5", "P", true, "", "",
       "Ana, não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou de Promoção !!!", semMudanca},
      {"vldesconto", "1", "R", true, "", "",
       "Ana, não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou de Promoção !!!", semMudanca},
      // The surcharge percent to two decimals; the amount as typed, its percent
      // following on the price; "2.50" is read as 2,50 and text that is no number
      // is refused naming the column.
      {"acrescimo", "2,344", "", false, "", "", "", "UN|10|0|0|2.34|0"},
      {"vlacrescimo", "2,50", "", false, "", "", "", "UN|10|0|0|25|2.5"},
      {"vlacrescimo", "2.50", "", false, "", "", "", "UN|10|0|0|25|2.5"},
      {"vlacrescimo", "abc", "", false, "", "", "Ana, o campo [vlacrescimo] não é um número válido !!!", semMudanca},
      // Negative values, in every one of them.
      {"desconto", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"vldesconto", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"acrescimo", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"vlacrescimo", "-0,5", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
  };
  for (const auto& c : casos) {
    const std::string nome = QString(c.campo + " " + c.texto).toStdString();
    p.roteiro.limpa();
    if (!c.antes.isEmpty()) p.executa(c.antes);
    db->BloqueiaDescontoPromocao = c.bloqueia;
    bm.First();
    bm.Edit();
    bm.FieldByName("tipopreco")->SetAsString(c.tipopreco);
    try {
      bm.FieldByName(c.campo)->SetText(c.texto);
    } catch (const EAbort&) {
    }
    EXPECT_EQ(linha(), c.esperado) << nome;
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << nome;
    if (bm.State() == dsEdit) bm.Cancel();
    if (!c.depois.isEmpty()) p.executa(c.depois);
  }
  // Accepted values reach the line total when the row is posted.
  bm.Edit();
  bm.FieldByName("vldesconto")->SetText("1,50");
  bm.FieldByName("vlacrescimo")->SetText("2,50");
  bm.Post();
  EXPECT_EQ(linhas("select concat(cast(vldesconto as double),'|',cast(acrescimo as double),'|',"
                   "cast(vlacrescimo as double),'|',cast(total as double)) from " +
                   itens()),
            QStringList{"1.5|25|2.5|11"});
  EXPECT_EQ(visao.total, "11,00");
}

// An item of a till that sells without serials costs three statements: its
// product read, the totals read and its row written; the row just begun has no
// product to look up.
TEST_F(CaixaEntradaTest, ItemCustaTresComandos) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.caixavendasemserial = true; });
  produto("7", 50);
  ASSERT_TRUE(entra("7"));  // the first item also sets the sale's header
  const SessaoCaixa& s = db->Sessao();
  QList<TZConnection*> conexoes;
  for (TZConnection* c : {s.Rede, s.Local, s.Tmp})
    if (c && !conexoes.contains(c)) conexoes << c;
  const auto perguntas = [&] {
    qint64 n = 0;
    for (TZConnection* c : conexoes) {
      TZQuery q(c);
      q.SQL.SetText("show session status like 'Questions'");
      q.Open();
      n += q.FieldByName("Value")->AsString().toLongLong();
    }
    return n;
  };
  const qint64 antes = perguntas();
  ASSERT_TRUE(entra("7*2"));
  // Each connection's second reading counted out.
  EXPECT_EQ(perguntas() - antes - conexoes.size(), 3);
  EXPECT_EQ(itensGravados().size(), 2);
}

// The product's row is read with its price rules and the seller's percentage
// in one statement of joins, no sub-select run for each row it reads. A rule
// or a seller with more than one row that holds brings the product's row more
// than once: the entry still takes the time-of-day price last entered and the
// seller's row of the company before the one without company.
TEST_F(CaixaEntradaTest, ProdutoLidoComRegrasEVendedorNumaLeituraDeJuncoes) {
  produto("7", 50, "precovenda=10");
  const QString recno = valor("select recno from estoque where codigo='7'");
  p.executa("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) select " + recno +
            ",dayofweek(curdate()),'00:00','23:59',v from (select 12 as v union all select 11) x");
  p.executa("insert into vendedor (Nome,Empresa,Percentual) values ('Zé','',5),('Rui','',4),('Rui',null,3)");
  struct Caso {
    const char* vendedor;
    bool semEmpresa;
    const char* comissao;  // empty: refused, the seller not found
  };
  const Caso casos[] = {{"Zé", false, "2"}, {"Zé", true, "2"}, {"Rui", true, "4"}, {"Rui", false, ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.vendedor) + (c.semEmpresa ? " sem empresa" : ""));
    mudaConfig([](ConfiguracaoCaixa&) {});
    db->VendedoresSemEmpresa = c.semEmpresa;
    venda.Vendedor = QString::fromUtf8(c.vendedor);
    p.executa("delete from " + itens());
    db->AbreItens();
    QStringList leituras;
    kv::teste::defineInjecaoErroConsulta([&](const QString& Sql) {
      if (Sql.contains(QLatin1String("kvordem"))) leituras << Sql;
      return QString();
    });
    const bool entrou = entra("7");
    kv::teste::defineInjecaoErroConsulta({});
    ASSERT_EQ(leituras.size(), 1);
    if (*c.comissao == 0) {
      EXPECT_FALSE(entrou);
      EXPECT_TRUE(ultimaMensagem().startsWith("Vendedor [Rui] Empresa [LOJA] não Encontrado")) << ultimaMensagem().toStdString();
      continue;
    }
    ASSERT_TRUE(entrou) << ultimaMensagem().toStdString();
    EXPECT_EQ(linhas("select concat(descricao,'|',cast(precovenda as double),'|',cast(comissao as double)) from " +
                     itens()),
              QStringList{valor("select descricao from estoque where codigo='7'") + QStringLiteral("|11|") +
                          QLatin1String(c.comissao)});
    // The server's plan of that reading, its placeholders as the entry bound them.
    QString sql = leituras.front();
    const QList<QPair<QString, QString>> valores{{"kvcliente", venda.Cliente}, {"kvempresa", "LOJA"},
                                                 {"kvvendedor", venda.Vendedor}, {"kvlcodigo", "7"},
                                                 {"kvlempresa", "LOJA"}};
    for (const auto& [nome, v] : valores) sql.replace(u':' + nome, u'\'' + v + u'\'');
    for (int zeros = 0; zeros <= 5; ++zeros)
      sql.replace(QStringLiteral(":kvlc%1").arg(zeros), u'\'' + QString(zeros, u'0') + u'7' + u'\'');
    ASSERT_FALSE(sql.contains(QRegularExpression(QStringLiteral(":kv[a-z0-9]+")))) << sql.toStdString();
    const QStringList plano = linhas("explain " + sql);
    ASSERT_FALSE(plano.isEmpty());
    for (const QString& passo : plano)
      EXPECT_FALSE(passo.section(u'|', 1, 1).contains(QLatin1String("SUBQUERY"))) << passo.toStdString();
  }
}

// A line total typed where a screen lets it be (the counter only with its
// right): the quantity it buys at the line's price, the price the product's. A
// line of no value shows the product's description from its register.
TEST_F(CaixaEntradaTest, TotalDigitadoELinhaSemValor) {
  produto("1", 50);
  ASSERT_TRUE(entra("1"));
  TZQuery& bm = db->BalcaoMaq;
  TField* total = totalDigitavel();
  const auto linha = [this] { return linhaDoTotal(); };
  bm.Edit();
  bm.FieldByName("precovenda")->SetAsFloat(8);
  total->SetText("25");
  EXPECT_EQ(linha(), "3,125|10|25");
  bm.Cancel();
  // On the counter without the right nothing is stored.
  visao.tela = TelaCaixa::Balcao;
  bm.Edit();
  total->SetText("30");
  EXPECT_EQ(linha(), "1|10|10");
  EXPECT_EQ(ultimaMensagem(), "Ana, você não tem direito a alterar preço no balcão fale com seu supervisor !!!");
  bm.Cancel();
  visao.tela = TelaCaixa::Caixa;
  p.executa("update " + itens() + " set total=0,descricao='BRINDE'");
  db->AbreItens();
  EXPECT_EQ(visao.linha, "  Produto 1 = 0,00");
}

// The quantity a typed total buys is checked against the stock as a typed
// quantity is, in the units a box holds; refused, the line stays as it was. A
// box's line keeps its box price; a unit's goes back to the product's.
TEST_F(CaixaEntradaTest, TotalDigitadoPassaPeloSaldoEMantemOPrecoDaCaixa) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
  produto("1", 30);
  caixaDe12(valor("select recno from estoque where codigo='1'"));
  ASSERT_TRUE(entra("CX1"));
  ASSERT_TRUE(entra("1"));
  DefineEscolheUnidadeRelacionada({});
  TZQuery& bm = db->BalcaoMaq;
  TField* total = totalDigitavel();
  const auto linha = [this] { return linhaDoTotal(); };
  const struct {
    const char* unidade;
    const char* digitado;
    const char* fica;
    const char* recusa;  // empty: accepted
  } casos[] = {
      // Two boxes take 24 of the 30 the other line leaves 29 of; three take 36.
      {"CX", "190", "2|95|190", ""},
      {"CX", "285", "1|95|95", "Ana, Solicitado [ 36 ] Disponível [ 29 ] !!!"},
      // Units at 8 (a price changed on the line): 400,00 would take 50 of the 18 left.
      {"UN", "400", "1|8|8", "Ana, Solicitado [ 50 ] Disponível [ 18 ] !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    ASSERT_TRUE(bm.Locate("unidade", QString::fromLatin1(c.unidade)));
    bm.Edit();
    if (QLatin1String(c.unidade) == QLatin1String("UN")) {
      bm.FieldByName("precovenda")->SetAsFloat(8);
      total->SetAsFloat(8);
    }
    p.roteiro.limpa();
    const QString recusa = QString::fromUtf8(c.recusa);
    if (!recusa.isEmpty()) {
      p.roteiro.responde("OK");
      p.roteiro.responde("NAO");  // no recount
    }
    total->SetText(QString::fromLatin1(c.digitado));
    EXPECT_EQ(linha(), QString::fromLatin1(c.fica));
    if (!recusa.isEmpty()) EXPECT_TRUE(textos().contains(recusa)) << textos().join(" / ").toStdString();
    bm.Cancel();
  }
}

TEST_F(CaixaEntradaTest, UnidadeRelacionadaEscolhidaNaEntrada) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
  produto("1", 50);
  produto("2", 50, "codigofornecedor='789F2'");
  const QString recno1 = valor("select recno from estoque where codigo='1'");
  // The chooser: the code "CX1" names product 1 sold by the box of 12 at 95,00;
  // asked by a product's recno it chooses nothing.
  QStringList pedidos;
  DefineEscolheUnidadeRelacionada(
      [&](const QString& Recno, const QString& Codigo, const QString& Coluna,
          const QString& Empresa) -> EscolhaUnidadeRelacionada {
        pedidos << Recno + "|" + Codigo + "|" + Coluna + "|" + Empresa;
        if (Codigo == "CX1") return {"CX", 12, 95, recno1, "Caixa com 12"};
        return {};
      });
  EXPECT_TRUE(entra("CX1"));
  EXPECT_TRUE(entra("1"));      // its own code: the chooser asked by recno, nothing chosen
  EXPECT_TRUE(entra("789F2"));  // by factory code: no chooser
  EXPECT_FALSE(entra("ZZ9"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(ultimaMensagem(), "Ana, código do produto [ZZ9] não existe, verifique !!!");
  EXPECT_EQ(pedidos, (QStringList{"|CX1|1|LOJA", recno1 + "||1|LOJA", "|ZZ9|1|LOJA"}));
  EXPECT_EQ(linhas("select codigo,unidade,concat(cast(qtderelacionada as double)),concat(cast(precovenda as double)),"
                   "detalhada from " +
                   itens() + " order by recno"),
            (QStringList{"1|CX|12|95|Caixa com 12", "1|UN|0|10|", "2|UN|0|10|"}));
}

// A related unit without a price of its own for the column, read by its code,
// sells the product's units it holds at the product's price: two boxes of 12
// of a product at 10,00 are 120,00 a box and 240,00, where the box took the
// price of one unit (10,00 for 12); a pack of half a unit is 5,00.
TEST_F(CaixaEntradaTest, UnidadeRelacionadaSemPrecoVendeAsUnidadesDoProduto) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
  produto("1", 50);
  const QString recno1 = valor("select recno from estoque where codigo='1'");
  DefineEscolheUnidadeRelacionada([recno1](const QString&, const QString& Codigo, const QString&,
                                           const QString&) -> EscolhaUnidadeRelacionada {
    if (Codigo == "CX1") return {"CX", 12, 0, recno1, "Caixa com 12"};
    if (Codigo == "MEIO1") return {"MEI", 0.5, 0, recno1, "Meia"};
    return {};
  });
  EXPECT_TRUE(entra("CX1*2"));
  EXPECT_TRUE(entra("MEIO1"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(linhas("select concat_ws('|',unidade,cast(qtde as double),cast(qtderelacionada as double),"
                   "cast(precovenda as double),cast(total as double)) from " +
                   itens() + " order by recno"),
            (QStringList{"CX|2|12|120|240", "MEI|1|0.5|5|5"}));
}

// The product's commission amount is per unit of the product: two boxes of 12
// at 0,50 a unit earn 12,00, two units 1,00.
TEST_F(CaixaEntradaTest, ComissaoPorValorContaAsUnidadesDaCaixa) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
  produto("1", 50, "comissaovalorproduto=0.5");
  caixaDe12(valor("select recno from estoque where codigo='1'"));
  EXPECT_TRUE(entra("CX1*2"));
  EXPECT_TRUE(entra("1*2"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(linhas("select concat_ws('|',unidade,cast(qtde as double),cast(vlcomissao as double),"
                   "cast(round(comissao,4) as double)) from " +
                   itens() + " order by recno"),
            (QStringList{"CX|2|12|6.3158", "UN|2|1|5"}));
}

// A box of 12 in the till holds 12 of the stock: a later entry and a quantity
// typed on the box's line are checked with its units.
TEST_F(CaixaEntradaTest, SaldoContaAsUnidadesDaCaixaNoCaixa) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.UsaUnidadeRelacionada = true; });
  produto("1", 20);
  const QString recno1 = valor("select recno from estoque where codigo='1'");
  caixaDe12(recno1);
  EXPECT_TRUE(entra("CX1"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_TRUE(entra("1*8"));
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");  // no recount
  EXPECT_FALSE(entra("1"));
  EXPECT_TRUE(textos().contains("Ana, Solicitado [ 1 ] Disponível [ 0 ] !!!")) << textos().join(" / ").toStdString();
  // Two boxes on the box's line would take 24.
  p.executa("delete from " + itens() + " where unidade<>'CX'");
  db->AbreItens();
  TZQuery& bm = db->BalcaoMaq;
  ASSERT_EQ(bm.FieldByName("unidade")->AsString(), "CX");
  TField* qtde = bm.FieldByName("qtde");
  qtde->OnSetText = [this](TField* s, const QString& t) { db->LiberaAlteracao(s, t); };
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  bm.Edit();
  qtde->SetText("2");
  EXPECT_EQ(qtde->AsString(), "1");
  EXPECT_TRUE(textos().contains("Ana, Solicitado [ 24 ] Disponível [ 20 ] !!!")) << textos().join(" / ").toStdString();
  bm.Cancel();
  // Another box: 12 more of the 8 left.
  caixaDe12(recno1);
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(entra("CX1"));
  DefineEscolheUnidadeRelacionada({});
  EXPECT_TRUE(textos().contains("Ana, Solicitado [ 12 ] Disponível [ 8 ] !!!")) << textos().join(" / ").toStdString();
}

// A quantity typed on a line with a discount by percentage takes the discount
// as the discount window gives it, on the line's gross at the cent rounded
// once: 1 % of 5 x 0,89 (0,0445) is 0,04 and the line 4,41, where the bias the
// double took pushed it to 0,05 and 4,40.
TEST_F(CaixaEntradaTest, QtdeDigitadaRecalculaODescontoPercentualAoCentavo) {
  produto("1", 50, "precovenda=0.89");
  ASSERT_TRUE(entra("1"));
  p.executa("update " + itens() + " set desconto=1,vldesconto=0.01,total=0.88");
  db->AbreItens();
  TZQuery& bm = db->BalcaoMaq;
  TField* qtde = bm.FieldByName("qtde");
  const struct {
    const char* digitado;
    const char* fica;  // vldesconto|total
  } casos[] = {{"5", "0.04|4.41"}, {"3", "0.03|2.64"}, {"0,5", "0|0.45"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    bm.Edit();
    qtde->SetText(c.digitado);
    bm.Post();
    EXPECT_EQ(valor("select concat(cast(vldesconto as double),'|',cast(total as double)) from " + itens())
                  .toStdString(),
              c.fica);
  }
}

// Three units of product 7 given back at 10,00 with 1,00 off each.
static EntradaTroca tresDevolvidosComDescontoEmCada() {
  EntradaTroca e;
  e.Codigo = "7";
  e.Empresa = "LOJA";
  e.Qtde = 3;
  e.Preco = Currency(10);
  e.DescontoUnidade = Currency(1);
  return e;
}

// A line given back takes its discount for each unit given back: its quantity
// typed again in the grid takes the discount along, 3 at 10,00 with 1,00 off
// each (27,00) edited to 1 is 9,00 credited, where the 3,00 off the three
// stayed on the one and credited 7,00. A sold line's discount typed as a value
// is the line's and stays as typed.
TEST_F(CaixaEntradaTest, QtdeDigitadaNaLinhaDevolvidaLevaODescontoDeCadaUnidade) {
  produto("7", 50, "precovenda=10");
  ASSERT_EQ(LancaTroca(db->Sessao(), tresDevolvidosComDescontoEmCada()), ResultadoTroca::Lancado);
  ASSERT_TRUE(entra("7"));
  p.executa("update " + itens() + " set qtde=3,vldesconto=3,total=27 where coalesce(tipo,'')<>'D'");
  db->AbreItens();
  TZQuery& bm = db->BalcaoMaq;
  TField* qtde = bm.FieldByName("qtde");
  const struct {
    const char* tipo;
    const char* digitado;
    const char* fica;  // vldesconto|total
  } casos[] = {{"D", "1", "1|9"}, {"D", "2", "2|18"}, {"D", "0,5", "0.5|4.5"}, {"D", "4", "4|36"}, {"N", "1", "3|7"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.digitado);
    const QString linha = QString::fromLatin1(c.tipo) == "D" ? "tipo='D'" : "coalesce(tipo,'')<>'D'";
    ASSERT_TRUE(bm.Locate("recno", valor("select recno from " + itens() + " where " + linha)));
    bm.Edit();
    qtde->SetText(c.digitado);
    bm.Post();
    EXPECT_EQ(
        valor("select concat(cast(vldesconto as double),'|',cast(total as double)) from " + itens() + " where " + linha)
            .toStdString(),
        c.fica);
  }
}

// A line given back keeps its discount for each unit from its origin, read
// again from the work table at each edit: 3 at 10,00 with 1,00 off each typed
// to 0 and back to 3 before leaving the line is credited 27,00 again (the
// discount was lost at 0 and the full 30,00 credited); a sold line's 1,00 off
// over 3 units typed to 1 and back to 3 is 1,00 off again (it drifted to 0,99).
// A discount another road put on the line since is the one its units carry on.
TEST_F(CaixaEntradaTest, LinhaDevolvidaGuardaODescontoDeCadaUnidadeDaOrigem) {
  produto("7", 50, "precovenda=10");
  const struct {
    const char* caso;
    const char* linha;  // vldesconto|total the line is written with, at 3 units
    // Each step: the quantities typed in the grid in one edit of the line, or
    // "=vldesconto|total" another road writes; then vldesconto|total of the line.
    std::vector<std::pair<const char*, const char*>> passos;
  } casos[] = {
      {"1,00 off each", "3|27", {{"0 3", "3|27"}, {"1", "1|9"}, {"0 2", "2|18"}, {"0,5", "0.5|4.5"}}},
      {"1,00 over 3", "1|29", {{"1", "0.33|9.67"}, {"3", "1|29"}, {"0 2", "0.67|19.33"}, {"1 3", "1|29"}}},
      {"changed elsewhere", "3|27", {{"1", "1|9"}, {"=0.5|9.5", "0.5|9.5"}, {"2", "1|19"}, {"0 1", "0.5|9.5"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from " + itens());
    ASSERT_EQ(LancaTroca(db->Sessao(), tresDevolvidosComDescontoEmCada()), ResultadoTroca::Lancado);
    const QStringList linha = QString::fromLatin1(c.linha).split('|');
    p.executa("update " + itens() + " set vldesconto=" + linha[0] + ",total=" + linha[1]);
    for (const auto& [passo, fica] : c.passos) {
      SCOPED_TRACE(passo);
      const QString digitado = QString::fromLatin1(passo);
      if (digitado.startsWith('=')) {
        const QStringList v = digitado.mid(1).split('|');
        p.executa("update " + itens() + " set vldesconto=" + v[0] + ",total=" + v[1]);
      } else {
        // The line read again as the till resumes it, its quantity typed over.
        db->AbreItens();
        TZQuery& bm = db->BalcaoMaq;
        bm.First();
        bm.Edit();
        for (const QString& q : digitado.split(' ')) bm.FieldByName("qtde")->SetText(q);
        bm.Post();
      }
      EXPECT_EQ(valor("select concat(cast(vldesconto as double),'|',cast(total as double)) from " + itens())
                    .toStdString(),
                fica);
    }
  }
}

// One unit of G's combination G-AZUL-P given back at 10,00.
static EntradaTroca trocaDaGradeAzulP() {
  EntradaTroca e;
  e.Codigo = "G";
  e.CodigoGrade = "G-AZUL-P";
  e.Empresa = "LOJA";
  e.Qtde = 1;
  e.Preco = Currency(10);
  return e;
}

// A combination's barcode given back in an exchange: its type-7 grid row
// becomes the exchange item's, and the till's next entry keeps it.
TEST_F(CaixaEntradaTest, GradeDaTrocaFicaComOItemTrocado) {
  EstoqueNegativo = true;
  produto("G", 50);
  produto("1", 50);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G-AZUL-P' from estoque where codigo='G'");
  mudaConfig([](ConfiguracaoCaixa& c) { c.EstoqueNegativo = true; });
  const EntradaTroca e = trocaDaGradeAzulP();
  EXPECT_EQ(LancaTroca(db->Sessao(), e), ResultadoTroca::Lancado);
  const QString id = "itbalcao|a0|" + valor("select recno from " + itens() + " where tipo='D'");
  const QString grade = "select concat_ws('|',tabela,maquina,id_vendadet,tipo) from grademovimento";
  EXPECT_EQ(linhas(grade), QStringList{id + "|7"});
  EXPECT_TRUE(entra("1"));
  EXPECT_EQ(linhas(grade), QStringList{id + "|7"});
}

// An exchange line the work table refuses is not told entered, and the grid
// row its combination recorded goes with it, where "ítem lançado" was shown and
// the grid row was handed to the item entered before (the last insert's id).
TEST_F(CaixaEntradaTest, TrocaQueATabelaRecusaNaoELancadaNemLevaAGrade) {
  umItemEGradeDeG();
  const QString antes = valor("select recno from " + itens());
  // A work table the exchange's insert cannot write.
  p.executa("alter table " + itens() + " drop column indic_producao");
  const EntradaTroca e = trocaDaGradeAzulP();
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  EXPECT_EQ(LancaTroca(db->Sessao(), e), ResultadoTroca::FocaCodigo);
  EXPECT_FALSE(textos().contains("Ana, ítem lançado !!!")) << textos().join(" / ").toStdString();
  EXPECT_EQ(linhas("select recno from " + itens()), QStringList{antes});
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
}

// The same refusal for goods given back by their code, their cells chosen in
// the grid window: the window's rows under the work row it drew go too, where
// they stayed for the till's next item, which takes that row's number.
TEST_F(CaixaEntradaTest, TrocaRecusadaLevaAsLinhasDaJanelaDeGrade) {
  umItemEGradeDeG();
  // The window draws the next work row and records the chosen cell under it.
  QString sorteado;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    sorteado = QString::number(valor("select max(recno) from " + itens()).toLongLong() + 1);
    p.executa("insert into grademovimento (tabela,maquina,id_vendadet,codigo,qtde,tipo) values ('" + c.Tabela +
              "','" + c.Maquina + "','" + sorteado + "','G',1,'7')");
    return sorteado;
  });
  p.executa("alter table " + itens() + " drop column indic_producao");
  EntradaTroca e = trocaDaGradeAzulP();
  e.CodigoGrade.clear();
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  EXPECT_EQ(LancaTroca(db->Sessao(), e), ResultadoTroca::FocaCodigo);
  DefineAberturaGradeLancamento({});
  EXPECT_FALSE(sorteado.isEmpty());
  EXPECT_FALSE(textos().contains("Ana, ítem lançado !!!")) << textos().join(" / ").toStdString();
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
}

// A box of 12 of a product with a grid: its cells take the 12 units the line
// moves, on entry and from the grid button alike.
TEST_F(CaixaEntradaTest, GradeDeUmaCaixaDe12PedeAsUnidades) {
  EstoqueNegativo = true;
  produto("G", 50);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G-AZUL-P' from estoque where codigo='G'");
  mudaConfig([](ConfiguracaoCaixa& c) {
    c.EstoqueNegativo = true;
    c.UsaUnidadeRelacionada = true;
  });
  const QString recnoG = valor("select recno from estoque where codigo='G'");
  DefineEscolheUnidadeRelacionada(
      [&](const QString&, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
        if (Codigo == "CXG") return {"CX", 12, 10, recnoG, "Caixa com 12"};
        return {};
      });
  QStringList janelas;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    janelas << c.Codigo + "|" + QString::number(c.Qtde);
    return "7";
  });
  EXPECT_TRUE(entra("CXG"));
  ASSERT_TRUE(db->BalcaoMaq.Locate("recno", "7"));
  p.executa("insert into grademovimento (tabela,maquina,id_vendadet,codigo,qtde) values ('itbalcao','a0','7','G',12)");
  EXPECT_TRUE(GradeDoItemCaixa(*db).Vazio());
  DefineAberturaGradeLancamento({});
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(janelas, (QStringList{"G|12", "G|12"}));
}

TEST_F(CaixaEntradaTest, GradeSatEPrecoPelaFormaDePagamento) {
  EstoqueNegativo = true;  // the grid's balance check reads the program's
  produto("G", 50);
  produto("1", 50);
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G-AZUL-P' from estoque where codigo='G'");
  mudaConfig([](ConfiguracaoCaixa& c) { c.EstoqueNegativo = true; });  // the grid is in use from now on
  // A product with a grid and no grid movement: the window, given up by default.
  EXPECT_FALSE(entra("G"));
  EXPECT_TRUE(itensGravados().isEmpty());
  // The combination's barcode records its movement for the coming item: no window.
  EXPECT_TRUE(entra("G-AZUL-P*2"));
  EXPECT_EQ(itensGravados(), QStringList{"G||2|10|20|C|1"});
  const QString id = valor("select recno from " + itens());
  EXPECT_EQ(linhas("select tabela,maquina,id_vendadet,concat(cast(qtde as double)),codigo from grademovimento"),
            QStringList{"itbalcao|a0|" + id + "|2|G"});
  // The window answers the id it recorded under.
  QStringList janelas;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    janelas << c.Tabela + "|" + c.Maquina + "|" + c.IdVendaDet + "|" + c.Codigo + "|" + c.Origem + "|" + c.Tipo +
                   "|" + QString::number(c.Qtde) + "|" + c.Empresa;
    return "7";
  });
  EXPECT_TRUE(entra("G"));
  DefineAberturaGradeLancamento({});
  // A new item has no id yet: the window records under the workstation's waiting mark.
  EXPECT_EQ(janelas, QStringList{"itbalcao|a0|novo|G|caixa|1|1|LOJA"});
  EXPECT_EQ(valor("select max(recno) from " + itens()), "7");
  // The grid button on the item with its movement opens its window and has
  // nothing to tell.
  ASSERT_TRUE(db->BalcaoMaq.Locate("recno", valor("select min(recno) from " + itens())));
  QStringList grades;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    grades << c.IdVendaDet;
    return c.IdVendaDet;
  });
  EXPECT_TRUE(GradeDoItemCaixa(*db).Vazio());
  DefineAberturaGradeLancamento({});
  EXPECT_EQ(grades, QStringList{id});

  // SAT: an item the SAT check refuses; the check is asked with the option of the
  // CF-e at the end of the sale off too (it knows the document model).
  for (const bool opcao : {true, false}) {
    mudaConfig([opcao](ConfiguracaoCaixa& c) { c.emitircfesatfinalvenda = opcao; });
    DefineVerificaSatPronto([](const SessaoCaixa&, const QString& Codigo) { return Codigo != "1"; });
    p.roteiro.limpa();
    EXPECT_FALSE(entra("1"));
    EXPECT_EQ(ultimaMensagem(), "Ana, problemas de integridade defina o solicitado anteriormente para continuar!");
  }
  DefineVerificaSatPronto({});
  EXPECT_TRUE(entra("1"));  // nothing installed to check it

  // Prices by form of payment: typed items go to the product list to choose one.
  mudaConfig([](ConfiguracaoCaixa& c) { c.PagamentoPrecoPercentual = true; });
  const int antes = itensGravados().size();
  p.roteiro.limpa();
  EXPECT_FALSE(entra("1"));
  EXPECT_TRUE(
      ultimaMensagem().startsWith("Ana, foi definido na configuração local [Frente de Caixa > Geral > Preço "
                                  "em Função da Forma de Pagamento]"));
  EXPECT_EQ(itensGravados().size(), antes);
  QStringList listas;
  estado.ListaProdutos = [&](const QString& Codigo, const QString& Condicao) {
    listas << Codigo + "|" + Condicao;
    venda.FormaPrecoEscolhida = "CARTAO";
    return Codigo;
  };
  p.roteiro.limpa();
  EXPECT_TRUE(entra("1"));
  EXPECT_EQ(listas, QStringList{"1|codigo='1'"});
  EXPECT_EQ(valor("select formapagamento from " + itens() + " order by recno desc limit 1"), "CARTAO");
}

TEST_F(CaixaEntradaTest, CodigoDeFabricaPedidoAntesDeGravar) {
  produto("1", 50, "comissaovalorproduto=0.5");
  produto("2", 50);
  estado.PedeCodigoFabrica = true;
  EXPECT_TRUE(entra("1*2"));
  EXPECT_EQ(db->BalcaoMaq.State(), dsInsert);
  EXPECT_TRUE(itensGravados().isEmpty());
  GravaCodigoFabrica(*db, estado, "  FAB-9 ");
  EXPECT_EQ(itensGravados(), QStringList{"1|FAB-9|2|10|20|C|1"});
  EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from " + itens()), "1");
  // Esc: the item is not stored.
  EXPECT_TRUE(entra("2"));
  AbandonaCodigoFabrica(*db, estado);
  EXPECT_EQ(itensGravados().size(), 1);
  // A reference barcode serves once when so configured.
  estado.PedeCodigoFabrica = false;
  mudaConfig([](ConfiguracaoCaixa& c) { c.estoqueexcluirreferencia = true; });
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF2' from estoque where codigo='2'");
  EXPECT_TRUE(entra("REF2"));
  EXPECT_EQ(valor("select count(*) from estoquereferencia"), "0");
}

// The line being entered, left on show while the factory code is asked, reads
// as the line will: its own price (a box's, not the product's) and the product
// at the cent, rounded or cut as the till says (1,5 x 0,15: 0,23 or 0,22, where
// the product in double showed 0,22 either way and the box 10,00).
TEST_F(CaixaEntradaTest, LinhaEmEntradaMostraOTotalDaLinha) {
  produto("1", 50, "precovenda=0.15");
  const struct {
    const char* entrada;
    const char* metodo;
    const char* mostra;
  } casos[] = {
      {"1*1,5", "A", "  Produto 1 x 1,5 = 0,23"},
      {"1*1,5", "T", "  Produto 1 x 1,5 = 0,22"},
      {"CX1*2", "A", "  Produto 1 x 2 = 190,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.entrada) + " " + c.metodo);
    const QString metodo = QString::fromLatin1(c.metodo);
    mudaConfig([&](ConfiguracaoCaixa& cfg) {
      cfg.metodoaproximacao = metodo;
      cfg.UsaUnidadeRelacionada = true;
    });
    caixaDe12(valor("select recno from estoque where codigo='1'"));
    estado.PedeCodigoFabrica = true;
    ASSERT_TRUE(entra(c.entrada));
    DefineEscolheUnidadeRelacionada({});
    EXPECT_EQ(visao.linha.toStdString(), c.mostra);
    GravaCodigoFabrica(*db, estado, "FAB");
    EXPECT_EQ(visao.linha.toStdString(), c.mostra) << "gravada";
  }
}

// Till 12 sells the single-use reference barcode just before a0's line of it
// takes it: a0's line goes again and the cashier is told; 12's sale keeps it.
TEST_F(CaixaEntradaTest, ReferenciaUsadaNoutraEstacaoTiraALinha) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.estoqueexcluirreferencia = true; });
  produto("5", 50);
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF5' from estoque where codigo='5'");
  kvtest::DuasEstacoes e(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& Sql) { return Sql.startsWith(QLatin1String("delete from estoquereferencia")); },
      [&] { e.B.executa("delete from estoquereferencia where Codigobarra='REF5'"); });
  p.roteiro.limpa();
  EXPECT_FALSE(entra("REF5"));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(avisosDaEntrada.join("|"), "Ana, o código [REF5] acabou de ser usado em outra estação e não vale mais, verifique !!!");
  EXPECT_TRUE(itensGravados().isEmpty());
}

// A reference barcode the group's two companies both registered, the other
// company's first: the till sells its own company's product by it, and a code
// that serves once goes for that product alone, the other company's staying.
TEST_F(CaixaEntradaTest, ReferenciaDeOutraEmpresaNaoEscondeADaLoja) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','9','Produto da filial','UN',50,'Produto','S',99)");
  produto("5", 50);
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF5' from estoque "
            "order by empresa<>'FILIAL'");
  for (const bool consome : {false, true}) {
    SCOPED_TRACE(consome ? "usada uma vez" : "mantida");
    mudaConfig([consome](ConfiguracaoCaixa& c) { c.estoqueexcluirreferencia = consome; });
    p.executa("delete from " + itens());
    db->AbreItens();
    p.roteiro.limpa();
    EXPECT_TRUE(entra("REF5"));
    EXPECT_EQ(avisosDaEntrada.join("|"), "");
    EXPECT_EQ(valor("select concat(codigo,'|',codigofornecedor,'|',cast(precovenda as double)) from " + itens()),
              "5|REF5|10");
    EXPECT_EQ(valor("select group_concat(e.empresa order by e.empresa) from estoquereferencia r join estoque e on "
                    "e.recno=r.id_estoque"),
              consome ? "FILIAL" : "FILIAL,LOJA");
  }
}

// A reference barcode that serves once goes with the item posted: an entry
// whose post is refused keeps it for the next try.
TEST_F(CaixaEntradaTest, ReferenciaSoSeVaiComOItemGravado) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.estoqueexcluirreferencia = true; });
  produto("3", 50, "precovenda=10,precominimo=12");
  produto("4", 50, "precovenda=0");
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,concat('REF',codigo) from estoque "
            "where codigo in ('3','4')");
  DefineLiberacaoSupervisor(
      [](const QString&, const QString&, const QString&, quint8, int, double, const QString&) { return false; });
  const struct {
    const char* codigo;
    const char* aviso;
  } recusadas[] = {{"REF3", ""}, {"REF4", "Ana, não é possível Total Zerado !!!"}};
  for (const auto& r : recusadas) {
    p.roteiro.limpa();
    EXPECT_FALSE(entra(r.codigo)) << r.codigo;
    EXPECT_EQ(textos().join("|"), r.aviso) << r.codigo;
    EXPECT_TRUE(itensGravados().isEmpty()) << r.codigo;
    EXPECT_EQ(valor(QStringLiteral("select count(*) from estoquereferencia where Codigobarra='%1'").arg(r.codigo)),
              "1");
  }
  // Released, the item is written and its reference goes.
  DefineLiberacaoSupervisor(
      [](const QString&, const QString&, const QString&, quint8, int, double, const QString&) { return true; });
  EXPECT_TRUE(entra("REF3"));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(itensGravados().size(), 1);
  EXPECT_EQ(valor("select group_concat(Codigobarra) from estoquereferencia"), "REF4");
}

TEST_F(CaixaEntradaTest, FaixaDeSeriaisRecusaNumerosDeSerie) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.TemSerie = true; });
  for (const char* c : {"0008", "0009", "0010", "0011"}) produto(c, 50);
  // 0009 is sold by its serials; 0012 is a serial number, not a product.
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','0009','S-0009'),('LOJA','0099','0012')");
  seriaisVazios();
  EXPECT_TRUE(entra("0008-0012"));
  EXPECT_EQ(linhas("select codigo from " + itens() + " order by recno"), (QStringList{"0008", "0010", "0011"}));
  const QStringList t = avisosDaEntrada;
  EXPECT_TRUE(t.contains("Ana, este produto [0009] só pode ser lançado pelo código de serial, verifique !!!"));
  EXPECT_TRUE(
      t.contains("Ana, este é um número de série que deve ser lançado através do botão LANÇAR SÉRIAL na tela "
                 "principal do caixa!"));
  EXPECT_EQ(visao.total, "30,00");
}

TEST_F(CaixaEntradaTest, PainelDeSeriais) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.TemSerie = true; });
  produto("7", 50);
  produto("8", 50);
  p.executa(
      "insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','7','S7-A'),('LOJA','7','S7-B'),"
      "('LOJA','8','S8-A')");
  p.executa("insert into seriecp (Empresa,Codigo,CodigoBarra,numero) values ('LOJA','8','S8-A','CP-1')");
  seriaisVazios();
  const auto seriais = [&] {
    return p.amb.linhas("select codigofornecedor,codigo,coalesce(lancado,''),coalesce(registro,'') from " +
                        p.amb.bancoTmp() + ".tempseriala0 order by codigofornecedor");
  };
  AbreSeriaisCaixa(*db);
  // Each typed serial: whether the field empties, and the message.
  const auto digita = [&](const QString& serial) -> QString {
    const SerialDigitado s = DigitaSerialCaixa(*db, serial);
    return QString::number(s.LimpaCampo) + u'|' + s.Aviso.Texto;
  };
  EXPECT_EQ(digita("S7-A"), "1|");
  EXPECT_EQ(digita("S7-B"), "1|");
  EXPECT_EQ(digita("S7-A"), "1|Ana, sérial já foi lançado, verifique !!!");  // typed twice
  EXPECT_EQ(digita("' or '1'='1"), "0|Ana, serial não encontrado, verifique !!!");
  EXPECT_EQ(digita("S8-A"), "1|");
  // "Excluir" asks first; the serial sold before goes back to the serials in stock.
  db->SerialTmp.Locate("codigofornecedor", "S8-A");
  const AvisoCaixa exclui = PerguntaExcluiSerial(*db);
  EXPECT_EQ(QString(exclui.Texto + u'|' + exclui.Tipo), "Ana, deseja realmente excluir o Serial [ S8-A ] ?|?");
  p.executa("delete from serie where CodigoBarra='S8-A'");
  ExcluiSerialCaixa(*db);
  EXPECT_EQ(valor("select numero from serie where CodigoBarra='S8-A'"), "CP-1");
  // Esc in the field asks before the serials typed enter: one item of 2.
  EXPECT_EQ(PerguntaEncerraSeriais(*db).Texto, "Ana, os seriais serão lançados na venda agora concorda ?");
  EncerraSeriaisCaixa(*db, estado);
  EXPECT_TRUE(PerguntaEncerraSeriais(*db).Vazio());  // nothing waits: the panel just closes
  EXPECT_EQ(itensGravados(), QStringList{"7||2|10|20|C|1"});
  const QString recno = valor("select recno from " + itens());
  EXPECT_EQ(seriais(), (QStringList{"S7-A|7|S|" + recno, "S7-B|7|S|" + recno}));
  // The product of those serials now enters as typed (its serials are in).
  EXPECT_TRUE(entra("7"));
  // "Efetivar" with nothing typed is told; with a serial, its item enters.
  AbreSeriaisCaixa(*db);
  EXPECT_EQ(EfetivaSeriaisCaixa(*db, estado).Texto, "Ana, não existem seriais para transferir, Verifique !!!");
  EXPECT_EQ(digita("S8-A"), "1|");
  EXPECT_TRUE(EfetivaSeriaisCaixa(*db, estado).Vazio());
  EXPECT_EQ(itensGravados().back(), "8||1|10|10|C|3");
  // A second "Efetivar" of the same product: the first item keeps its serial.
  const QString primeiro = valor("select max(recno) from " + itens());
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','8','S8-C')");
  AbreSeriaisCaixa(*db);
  EXPECT_EQ(digita("S8-C"), "1|");
  EXPECT_TRUE(EfetivaSeriaisCaixa(*db, estado).Vazio());
  const QString segundo = valor("select max(recno) from " + itens());
  EXPECT_EQ(seriais().filter("S8-").join(",").toStdString(),
            QString("S8-A|8|T|" + primeiro + ",S8-C|8|T|" + segundo).toStdString());
  // "Esc" drops what was typed and not entered, after the question.
  AbreSeriaisCaixa(*db);
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','8','S8-B')");
  EXPECT_EQ(digita("S8-B"), "1|");
  EXPECT_EQ(PerguntaAbandonaSeriais(*db).Texto, "Ana, abortar o processo de inclusão dos sériais?");
  AbandonaSeriaisCaixa(*db);
  EXPECT_EQ(seriais().size(), 4);
  EXPECT_FALSE(seriais().join(",").contains("S8-B"));
}

TEST_F(CaixaEntradaTest, ParcelasEVendasGuardadas) {
  FixaRelogio(QStringLiteral("09/12/2025 10:00:00"));
  const TDateTime hoje = EncodeDate(2025, 12, 9);  // the server's day
  p.amb.executaTmp(
      "create table if not exists temppagara0 (recno int auto_increment primary key,cliente varchar(60),"
      "datavencimento date,valororiginal double(16,4),valorprevisto double(16,4),datapagamento date,"
      "valorreal double(16,4),formapagamento varchar(30),documento varchar(20),historico blob)");
  p.amb.executaTmp("delete from temppagara0");
  p.executa("delete from formapag where descricao='BOLETO'");
  // The term is that of the sale's company's form (its own row, else the row of
  // no company), never another company's row of the same name entered first.
  ASSERT_NE(db->Sessao().Empresa, "OUTRA");
  p.executa("insert into formapag (descricao,empresa,maxdias) values ('BOLETO','OUTRA',10),('BOLETO',null,30),"
            "('CARNE','OUTRA',10)");
  db->AbrePagarTmp();
  TZQuery& pg = db->PagarTmp;
  // An instalment due later than the form allows is refused.
  for (const auto& [forma, dias, aceita] : {std::tuple{"BOLETO", 40, false}, {"BOLETO", 30, true},
                                            {"DINHEIRO", 90, true}, {"CARNE", 40, true}}) {
    p.roteiro.limpa();
    pg.Append();
    pg.FieldByName("formapagamento")->SetAsString(forma);
    pg.FieldByName("datavencimento")->SetAsDateTime(hoje + dias);
    pg.FieldByName("valorprevisto")->SetAsFloat(10);
    bool gravou = true;
    try {
      pg.Post();
    } catch (const EAbort&) {
      gravou = false;
      pg.Cancel();
    }
    EXPECT_EQ(gravou, aceita) << forma << dias;
    EXPECT_EQ(ultimaMensagem(),
              aceita ? QString()
                     : "A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ BOLETO=30 "
                       "dia(s) ] Impossível Continuar !!!");
  }
  // An empty payment date empties the amount paid.
  pg.First();
  pg.Edit();
  pg.FieldByName("datapagamento")->SetAsDateTime(hoje);
  pg.FieldByName("valorreal")->SetAsFloat(10);
  pg.FieldByName("datapagamento")->SetText("  /  /  ");
  pg.Post();
  EXPECT_EQ(p.amb.linhas("select coalesce(datapagamento,'-'),concat(cast(valorreal as double)) from " +
                         p.amb.bancoTmp() + ".temppagara0 order by recno limit 1"),
            QStringList{"-|0"});

  // Stored sales draw their number by kind; the sale's placa takes it.
  db->AbreVendaX("select * from venda where recno=0");
  for (const char* tipo : {"1", "3"}) {
    db->VendaX.Append();
    db->VendaX.FieldByName("tipo")->SetAsString(tipo);
    db->VendaX.FieldByName("empresa")->SetAsString("LOJA");
    db->VendaX.Post();
  }
  const QStringList vendas = linhas("select tipo,numero,coalesce(placa,'') from venda order by recno");
  ASSERT_EQ(vendas.size(), 2);
  EXPECT_TRUE(vendas[0].startsWith("1|VN-")) << vendas[0].toStdString();
  EXPECT_EQ(vendas[0].section('|', 1, 1), vendas[0].section('|', 2, 2));
  EXPECT_TRUE(vendas[1].startsWith("3|OR-")) << vendas[1].toStdString();
  EXPECT_TRUE(vendas[1].endsWith("|")) << vendas[1].toStdString();
  EXPECT_EQ(venda.NumeroUltimaVenda, vendas[1].section('|', 1, 1));

  // A stored item's total follows its values; removing it gives its stock back.
  produto("1", 50);
  db->AbreVendaDetX("select * from vendadet where recno=0");
  TZQuery& vd = db->VendaDetX;
  vd.Append();
  for (const auto& [campo, valor] : {std::pair{"codigo", "1"}, {"empresa", "LOJA"}, {"tipo", "1"}, {"numero", "VN-X"}})
    vd.FieldByName(campo)->SetAsString(valor);
  vd.FieldByName("qtde")->SetAsFloat(2);
  vd.FieldByName("precovenda")->SetAsFloat(10);
  vd.FieldByName("vldesconto")->SetAsFloat(1);
  vd.FieldByName("vlacrescimo")->SetAsFloat(0.5);
  vd.Post();
  EXPECT_EQ(valor("select concat(cast(total as double)) from vendadet"), "19.5");
  db->AbreVendaDetX("select * from vendadet");
  db->VendaDetX.Delete();
  EXPECT_EQ(valor("select count(*) from vendadet where numero='VN-X'"), "0");
  EXPECT_EQ(saldo("1"), "52");
  // The total rounded once on the exact amount: 0,151 kg at 99,90 (15,0849) is 15,08.
  db->AbreVendaDetX("select * from vendadet where recno=0");
  vd.Append();
  for (const auto& [campo, valor] : {std::pair{"codigo", "1"}, {"empresa", "LOJA"}, {"tipo", "1"}, {"numero", "VN-X"}})
    vd.FieldByName(campo)->SetAsString(valor);
  vd.FieldByName("qtde")->SetAsFloat(0.151);
  vd.FieldByName("precovenda")->SetAsFloat(99.9);
  vd.Post();
  EXPECT_EQ(valor("select group_concat(cast(total as double)) from vendadet where qtde<1"), "15.08");
}

// A stored sale whose number cannot be drawn (its kind's counter refuses to
// move) is never written numberless, where it went in with an empty number
// and an empty placa: on its own the counter's window names why and the row
// stays unsaved; inside a posting no window waits while it holds the rows and
// the posting is undone with the reason.
TEST_F(CaixaEntradaTest, VendaGuardadaSemNumeroNaoEGravada) {
  const struct {
    const char* Tipo;
    const char* Coluna;
    const char* Prefixo;
  } casos[] = {{"1", "Venda", "VN"}, {"7", "DevolucaoCliente", "DV"}, {"0", "Os", "OS"}};
  db->AbreVendaX("select * from venda where recno=0");
  TZQuery& vx = db->VendaX;
  const auto novaVenda = [&](const char* Tipo) {
    vx.Append();
    vx.FieldByName("tipo")->SetAsString(Tipo);
    vx.FieldByName("empresa")->SetAsString("LOJA");
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    const kvtest::ContadorParado parado{p, c.Coluna, "contador fora do ar"};
    const QString motivo = QStringLiteral("não foi possível gerar o número do documento (%1): ").arg(c.Prefixo);
    venda.NumeroUltimaVenda = "ANTES";
    novaVenda(c.Tipo);
    const qsizetype antes = textos().size();
    EXPECT_FALSE(kv::guarded([&] { vx.Post(); }));
    vx.Cancel();
    ASSERT_EQ(textos().size(), antes + 1);
    EXPECT_TRUE(textos().back().contains(motivo)) << textos().back().toStdString();
    EXPECT_TRUE(textos().back().contains("contador fora do ar")) << textos().back().toStdString();
    // Inside a posting.
    MensagemNoLancamento janelas;
    QString falha;
    try {
      ExecutaLancamento([&] {
        novaVenda(c.Tipo);
        vx.Post();
      });
    } catch (const EDatabaseError& e) {
      falha = e.Message();
    }
    if (vx.State() != dsBrowse) vx.Cancel();
    EXPECT_TRUE(falha.startsWith(motivo)) << falha.toStdString();
    EXPECT_TRUE(falha.contains("contador fora do ar")) << falha.toStdString();
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(venda.NumeroUltimaVenda, "ANTES");
  }
}

TEST_F(CaixaEntradaTest, FiguraDaLinha) {
  const QByteArray foto("FOTO"), sub("SUB"), gru("GRUPO");
  p.executa("delete from grupo");
  p.executa("delete from subgrupo");
  p.executa("insert into grupo (descricao,JPEG) values ('G1','GRUPO'),('G2',null)");
  p.executa("insert into subgrupo (descricao,JPEG) values ('S1','SUB')");
  produto("1", 50, "subgrupo='S1',grupo='G1',fotoproduto='FOTO'");
  produto("2", 50, "grupo='G1',LocalFotoProduto='\\\\fotos\\\\2.jpg'");
  db = std::make_unique<TCaixaDb>(&visao, venda, SessaoCaixaDoPrograma());
  db->AbreItens();
  EXPECT_TRUE(db->ExisteFiguraGrupo);
  EXPECT_EQ(db->MaiorGrupo, valor("select max(recno) from grupo").toInt());
  int sorteado = 2;
  db->Sorteio = [&](int) { return sorteado; };
  ASSERT_TRUE(entra("1"));
  const auto figura = [&]() -> QString {
    const FiguraCaixa f = db->FiguraAtual();
    return QString::number(f.Mostra) + "|" + QString::fromLatin1(f.Dados) + "|" + f.Arquivo;
  };
  // The subgroup's picture; one time in MaiorGrupo the logo.
  EXPECT_EQ(figura(), "1|SUB|");
  sorteado = 1;
  EXPECT_EQ(figura(), "0||");
  sorteado = 2;
  ASSERT_TRUE(entra("2"));  // newest first: the current line is product 2, of the group alone
  EXPECT_EQ(figura(), "1|GRUPO|");
  // Random pictures: any subgroup's, or the logo on a multiple of 11.
  db->FiguraRandomica = true;
  EXPECT_EQ(figura(), "0||");  // sorteado 2 > one subgroup row: the offset is past the end
  sorteado = 1;
  EXPECT_EQ(figura(), "1|SUB|");
  sorteado = 22;
  EXPECT_EQ(figura(), "0||");
  // The product's own photo: stored, or its file; a product not found hides it.
  db->mostrefotoproduto = true;
  EXPECT_EQ(figura(), "2||\\fotos\\2.jpg");
  db->BalcaoMaq.Locate("codigo", "1");
  EXPECT_EQ(figura(), "1|FOTO|");
  p.executa("delete from estoque where codigo='1'");
  EXPECT_EQ(figura(), "3||");
}

TEST_F(CaixaEntradaTest, CoresBotoesEspeciaisEEmpresa) {
  // Rows by the module, then the item's state; the selected cell black on yellow.
  const TColor tema = CorTemaCaixa("Frente de Caixa", clGray);
  EXPECT_EQ(tema, TColor(0xFF8000));
  EXPECT_EQ(CorTemaCaixa("Balcão", clGray), clGray);
  const struct {
    int linha;
    QString imprimiu, tipoProduto, tipo, modulo;
    bool selecionada;
    TColor fundo, letra;
    unsigned estilo;
  } casos[] = {
      {1, "N", "P", "C", "KELVOR CAIXA", false, tema, clWhite, 1},
      {2, "N", "P", "C", "KELVOR CAIXA", false, clBlue, clWhite, 1},
      {2, "N", "P", "C", "OTICA", false, 0xFF8CC6, clWhite, 1},
      {4, "N", "P", "C", "dizidoriro", false, 0x006666, clWhite, 1},
      {2, "E", "P", "C", "KELVOR CAIXA", false, 0xD70000, clRed, 1 | 2 | 8},
      {3, "E", "P", "C", "KELVOR CAIXA", false, tema, clRed, 1 | 2 | 8},
      {1, "*", "P", "C", "KELVOR CAIXA", false, tema, clWhite, 1 | 2},
      {1, "N", "S", "C", "KELVOR CAIXA", false, tema, clSilver, 1},
      {1, "N", "P", "D", "KELVOR CAIXA", false, tema, clLime, 1},
      {2, "N", "S", "D", "KELVOR CAIXA", true, clYellow, clBlack, 1},
  };
  for (const auto& c : casos) {
    const CelulaItemCaixa r = CelulaItem({c.linha, c.imprimiu, c.tipoProduto, c.tipo, c.selecionada}, c.modulo, tema);
    EXPECT_EQ(QString("%1|%2|%3").arg(r.Fundo).arg(r.Letra).arg(r.Estilo),
              QString("%1|%2|%3").arg(c.fundo).arg(c.letra).arg(c.estilo))
        << c.linha << c.imprimiu.toStdString() << c.modulo.toStdString();
  }
  EXPECT_FALSE(ItemDeOutraEmpresa("LOJA", "", "LOJA"));
  EXPECT_TRUE(ItemDeOutraEmpresa("LOJA", "FILIAL", "LOJA"));
  EXPECT_TRUE(ItemDeOutraEmpresa("FILIAL", "", "LOJA"));

  // The special buttons by the active system, the module and the tables in use.
  const auto botoes = [&](const QString& sistema, const QString& modulo) -> QString {
    const BotoesEspeciais b = BotoesEspeciaisCaixa(*db, sistema, modulo);
    QStringList l;
    for (const auto& [ligado, nome] : {std::pair{b.CapturarOp, "Op"},
                                       {b.Medicao, "Medicao"},
                                       {b.CapturarOrdemServico, "Os"},
                                       {b.FarmaConsulta, "Farma"},
                                       {b.ImportarPreco, "Preco"},
                                       {b.NumeroSerie, "Serie"},
                                       {b.Grade, "Grade"}})
      if (ligado) l << nome;
    return l.join(',');
  };
  EXPECT_EQ(botoes("Frente de Caixa", "KELVOR CAIXA"), "");
  mudaConfig([](ConfiguracaoCaixa& c) {
    c.TemSerie = true;
    c.ListaConfigLocal << "capturarordemservicovisivel";
  });
  p.executa("insert into producao (empresa,tipo) values ('LOJA','Z')");
  EXPECT_EQ(botoes("Frente de Caixa", "KELVOR CAIXA"), "Op,Serie");
  EXPECT_EQ(botoes("Frente de Caixa", "OTICA"), "Op,Medicao,Os");
  EXPECT_EQ(botoes("Temeri", "TEMERI"), "Farma,Preco");
  db->GradeEmUso = true;
  EXPECT_EQ(botoes("Pet", "KELVOR HALVANI PET"), "Serie,Grade");

  // The support row: the NFC-e button when it is issued by hand; the quotation
  // capture by module and option.
  const auto apoio = [](const QString& modulo, const QString& modelo, bool final, bool desligado) -> QString {
    const BotoesApoio a = BotoesApoioCaixa(modulo, modelo, final, desligado);
    return QString("%1%2%3%4").arg(a.Nfce).arg(a.Ajuda).arg(a.CapturarOrcamento).arg(a.CapturarOrcamentoHabilitado);
  };
  EXPECT_EQ(apoio("KELVOR CAIXA", "nfce", false, false), "1011");
  EXPECT_EQ(apoio("KELVOR CAIXA", "NFCE", true, false), "0111");
  EXPECT_EQ(apoio("KELVOR CAIXA", "SAT-CFE", false, true), "0100");
  EXPECT_EQ(apoio("temeri", "", false, false), "0101");

  // Alt+E: the company chosen while the sale is empty; refused with items.
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& Escolhida) { Escolhida = "FILIAL"; });
  EXPECT_TRUE(TrocaEmpresaCaixa(*db).Vazio());
  EXPECT_EQ(EmpresaLogada, "FILIAL");
  EXPECT_EQ(db->Sessao().Empresa, "FILIAL");  // the till's session follows the choice
  DefineEmpresaLogada("LOJA");
  db->MudaEmpresa("LOJA");
  produto("1", 50);
  ASSERT_TRUE(entra("1"));
  EXPECT_EQ(TrocaEmpresaCaixa(*db).Texto, "Ana, não é possível alterar a empresa após iniciada a venda !!!");
  DefineEscolheEmpresa({});
  EXPECT_EQ(EmpresaLogada, "LOJA");
}

TEST_F(CaixaEntradaTest, MedicamentoControladoPedeOLote) {
  produto("M", 50, "sngpc='T'");
  // No batch ever entered: refused.
  EXPECT_FALSE(entra("M"));
  EXPECT_EQ(ultimaMensagem(),
            "Ana, este produto está pré-definido no cadastro de estoque como Medicamento Controlado, porém não existe "
            "registro de Lote associado ao Movimento de Entrada (Compra, Entrada Interna e etc). Verifique");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','M','L1',5)");
  // The batch window, given up until it is installed.
  EXPECT_FALSE(entra("M"));
  QStringList pedidos;
  DefineAberturaLote(
      [&](const QString& Codigo, const QString& Empresa, const QString& Origem, double Qtde, QString& Lote) {
        pedidos << Codigo + "|" + Empresa + "|" + Origem + "|" + QString::number(Qtde);
        Lote = "L1";
        return QString("a09");
      });
  EXPECT_TRUE(entra("M*2"));
  DefineAberturaLote({});
  EXPECT_EQ(pedidos, QStringList{"M|LOJA|caixa|2"});
  EXPECT_EQ(linhas("select recno,lote,concat(cast(qtde as double)) from " + itens()), QStringList{"9|L1|2"});
}

// A box of 12 of a controlled medicine takes 12 units from the batch: the batch
// window checks the batch's balance against them, not against the one box.
TEST_F(CaixaEntradaTest, LoteDeUmaCaixaDe12PedeAsUnidades) {
  EstoqueNegativo = true;
  produto("M", 50, "sngpc='T'");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','M','L1',30)");
  mudaConfig([](ConfiguracaoCaixa& c) {
    c.EstoqueNegativo = true;
    c.UsaUnidadeRelacionada = true;
  });
  const QString recnoM = valor("select recno from estoque where codigo='M'");
  DefineEscolheUnidadeRelacionada(
      [&](const QString&, const QString& Codigo, const QString&, const QString&) -> EscolhaUnidadeRelacionada {
        if (Codigo == "CXM") return {"CX", 12, 10, recnoM, "Caixa com 12"};
        return {};
      });
  QStringList pedidos;
  DefineAberturaLote([&](const QString& Codigo, const QString&, const QString&, double Qtde, QString& Lote) {
    pedidos << Codigo + "|" + QString::number(Qtde);
    Lote = "L1";
    return QString("a09");
  });
  EXPECT_TRUE(entra("CXM*2"));
  DefineAberturaLote({});
  DefineEscolheUnidadeRelacionada({});
  EXPECT_EQ(pedidos, QStringList{"M|24"});
}

TEST_F(CaixaEntradaTest, GavetaSoComAOpcao) {
  mudaConfig([](ConfiguracaoCaixa& c) { c.ListaConfigLocal.clear(); });
  EXPECT_FALSE(AbreGavetaCaixa(db->Sessao()));
  mudaConfig([](ConfiguracaoCaixa& c) { c.ListaConfigLocal << "gavetanaofiscal"; });
  EXPECT_TRUE(AbreGavetaCaixa(db->Sessao()));
  const QStringList log =
      linhas("select detalhe from " + TabelaLogAtual + " where operacao='Gaveta de dinheiro Aberta'");
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith("Caixa = a0 Operador=Ana")) << log[0].toStdString();
}

// The lines of an image against the stored one (KV_GRAVA_GOLDEN set: written).
void confereImagem(const QString& nome, const QStringList& obtido) {
  const QString arquivo = QStringLiteral(KV_GOLDEN_RECIBOS "/") + nome + QStringLiteral(".txt");
  QFile f(arquivo);
  if (qEnvironmentVariableIsSet("KV_GRAVA_GOLDEN")) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(obtido.join(u'\n') + u'\n').toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  const QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n');
  const QStringList linhas = QString(obtido.join(u'\n') + u'\n').split(u'\n');
  for (int i = 0; i < qMax(esperado.size(), linhas.size()); ++i)
    EXPECT_EQ(linhas.value(i).toStdString(), esperado.value(i).toStdString()) << "linha " << i + 1;
}

// Every column of the rows a fixture's entries leave in the till's items and
// header, with the messages shown, compared with a stored image: barcodes,
// codes typed without their zeros, a reference barcode, quantities, the time of
// day, promotion, price table and product promotion prices, the ICMS of the
// product and of its tax code, the seller's commission, a minimum stock
// notice, a scale barcode, and the lines the routine of captures and kits
// writes (a new line and one added to).
TEST_F(CaixaEntradaTest, LinhasDaEntradaIguaisAImagemGuardada) {
  // What the entry writes follows the session's settings (the minimum stock
  // notice off), the program's set the other way round.
  mudaConfig([](ConfiguracaoCaixa& c) { c.AlertaSaldoNegativo = false; });
  ProgramaAoContrario contrario;
  for (const char* t : {"tributo", "promocoes", "estoquepreco", "precohora", "cliente"})
    p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  produto("000101", 50, "codigofornecedor='7891000000101',cobraricms='T',icms=12,reducaobase=10");
  produto("000102", 50, "cobraricms='T',icms=0,tributaria='20'");
  produto("000103", 50, "precopromocao=7,promocaoinicio=now()-interval 1 day,promocaofim=now()+interval 1 day");
  produto("000104", 50, "comissaoproduto=5,minimo=80,classificacaofiscal='22021000'");
  produto("000105", 50, "precovenda=3.333");
  produto("000106", 50, "comissaovalorproduto=0.5,detalhada='Caixa com 12'");
  produto("20000", 50);
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','20','18','40')");
  p.executa(
      "insert into promocoes (empresa,codigo,precovenda,datainicio,datafim) values "
      "('LOJA','000105',2.5,curdate()-interval 1 day,curdate()+interval 1 day)");
  p.executa(
      "insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF106' from estoque where "
      "codigo='000106'");
  p.executa("insert into cliente (fantasia,preco,tabelapreco) values ('Balcão','1',7)");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,preco) values (7,'000102','LOJA',8.9)");
  for (const char* texto : {"7891000000101", "101", "102*3", "0103", "104*2", "105", "REF106", "2000012015750", "101"})
    EXPECT_TRUE(entra(QString::fromLatin1(texto))) << texto;
  for (const auto& [codigo, agrupa] : {std::pair{"000103", true}, std::pair{"000106", true}, std::pair{"000104", false}})
    EXPECT_EQ(incluiLocal(codigo, 2, agrupa), QString()) << codigo;
  QStringList obtido;
  for (const QString& t : {itens(), QStringLiteral("cfbalcaoa0")}) {
    TZQuery z(ConexaoItensCaixa(SessaoDoPrograma()));
    z.SetParamCheck(false);
    z.SQL.Add(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1"));
    z.Open();
    for (z.First(); !z.Eof(); z.Next()) {
      QStringList l{t.left(8)};
      for (int i = 0; i < z.FieldCount(); ++i) {
        TField* f = z.Fields(i);
        const QString nome = f->FieldName().toLower();
        if (nome == u"recno" || f->IsNull()) continue;
        l << nome + u'=' + f->AsString();
      }
      obtido << l.join(u'|');
    }
  }
  for (const QString& m : textos()) obtido << QStringLiteral("mensagem|") + m;
  confereImagem(QStringLiteral("entrada_itens_caixa"), obtido);
}

// Every road that writes a line's total takes it to the cent as a new line
// does: 1,5 × 0,15 is 0,23, never the half cent 0,225 the sale would store.
// The repeated product added to its line, the price changed, the discounts
// cleared (the line's surcharge kept).
TEST_F(CaixaEntradaTest, TotalDaLinhaAoCentavoEmCadaCaminho) {
  produto("000201", 50, "precovenda=0.15");
  produto("000202", 50, "precovenda=1");
  const auto inclui = [&](const char* codigo, double qtde) {
    ASSERT_EQ(incluiLocal(codigo, qtde, true), QString()) << codigo;
  };
  const auto total = [&](const char* codigo) {
    return p.valor("select concat(cast(total as double)) from " + itens() + " where codigo='" + codigo + "'").toStdString();
  };
  inclui("000201", 1);
  inclui("000201", 0.5);
  EXPECT_EQ(p.valor("select concat(cast(qtde as double)) from " + itens() + " where codigo='000201'").toStdString(), "1.5");
  EXPECT_EQ(total("000201"), "0.23") << "produto repetido somado à linha";

  inclui("000202", 1.5);
  const QString recno = p.valor("select recno from " + itens() + " where codigo='000202'");
  EXPECT_TRUE(GravaPrecoItem(db->Sessao(), LeItemAlteraPreco(db->Sessao(), recno), Currency(0.15)));
  EXPECT_EQ(total("000202"), "0.23") << "preço alterado";

  p.executa("update " + itens() + " set desconto=10,vldesconto=0.02,total=0.21");
  p.executa("update " + itens() + " set vlacrescimo=0.01 where codigo='000202'");
  LimpaDescontos(db->Sessao());
  EXPECT_EQ(total("000201"), "0.23") << "descontos limpos";
  EXPECT_EQ(total("000202"), "0.24") << "descontos limpos, acréscimo mantido";
}

// The line's total under each of the till's settings, on the exact product less
// the discount plus the surcharge: rounded once, or cut ("T") without the
// money's fourth place pushing it up (99,90 × 0,15045 is 15,029955: cut, 15,02).
TEST(TotalDaLinhaCaixa, ArredondadoOuCortadoNoValorExato) {
  struct Caso {
    double preco, qtde, desconto, acrescimo;
    const char* arredondado;
    const char* cortado;
  };
  const Caso casos[] = {{99.90, 0.1504, 0, 0, "15,02", "15,02"},      {99.90, 0.15045, 0, 0, "15,03", "15,02"},
                        {22.50, 0.21, 0, 0, "4,73", "4,72"},          {0.15, 1.5, 0, 0, "0,23", "0,22"},
                        {8.00, 2, 0, 1.00, "17,00", "17,00"},         {99.90, 0.1504, 0.0050, 0, "15,02", "15,01"},
                        {10.00, 3, 0.3333, 0.0001, "29,67", "29,66"}, {10.05, -1.5, 0, 0, "-15,08", "-15,07"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.preco << " x " << c.qtde);
    ConfiguracaoCaixa arredonda, corta;
    corta.metodoaproximacao = QStringLiteral("T");
    const auto total = [&](const ConfiguracaoCaixa& cfg) {
      return TextoDinheiro(
                 TotalDaLinhaCaixa(cfg, Currency(c.preco), c.qtde, Currency(c.desconto), Currency(c.acrescimo)))
          .toStdString();
    };
    EXPECT_EQ(total(arredonda), c.arredondado);
    EXPECT_EQ(total(corta), c.cortado);
  }
}

// A line's total is its quantity times its price rounded once to the cent, half
// a cent up on the exact product, on every road, as an amount times a quantity
// is everywhere: 0,1504 at 99,90 (15,02496) is 15,02, never 15,03 by way of the
// money's fourth place (15,0250); 0,21 at 22,50 (4,725, a double's 4,72499...)
// is 4,73. The new line, the line a repeated product is added to, the price
// changed and the discounts cleared.
TEST_F(CaixaEntradaTest, TotalDaLinhaArredondadoUmaVezNoProdutoExato) {
  struct Caso {
    const char* codigo;
    const char* preco;
    double qtde;
    double parte1, parte2;  // the same quantity entered in two goes
    const char* total;
  };
  const Caso casos[] = {{"000211", "99.90", 0.1504, 0.1, 0.0504, "15.02"},
                        {"000212", "22.50", 0.21, 0.2, 0.01, "4.73"},
                        {"000213", "0.15", 1.5, 1, 0.5, "0.23"}};
  const auto inclui = [&](const char* codigo, double qtde) {
    ASSERT_EQ(incluiLocal(codigo, qtde, true), QString()) << codigo;
  };
  const auto total = [&](const char* codigo) {
    return p.valor("select concat(cast(total as double)) from " + itens() + " where codigo='" + codigo + "'")
        .toStdString();
  };
  for (const Caso& c : casos)
    produto(QString::fromLatin1(c.codigo), 50, QStringLiteral("precovenda=") + QLatin1String(c.preco));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    inclui(c.codigo, c.qtde);
    EXPECT_EQ(total(c.codigo), c.total) << "linha nova";
    p.executa("delete from " + itens() + " where codigo='" + c.codigo + "'");
    inclui(c.codigo, c.parte1);
    inclui(c.codigo, c.parte2);
    EXPECT_EQ(total(c.codigo), c.total) << "produto repetido somado à linha";
    const QString recno = p.valor("select recno from " + itens() + " where codigo='" + c.codigo + "'");
    ASSERT_TRUE(GravaPrecoItem(db->Sessao(), LeItemAlteraPreco(db->Sessao(), recno), Currency(1)));
    ASSERT_TRUE(GravaPrecoItem(db->Sessao(), LeItemAlteraPreco(db->Sessao(), recno),
                               Currency(QString::fromLatin1(c.preco).toDouble())));
    EXPECT_EQ(total(c.codigo), c.total) << "preço alterado";
    p.executa("update " + itens() + " set desconto=10,vldesconto=0.01,total=0.01 where codigo='" + c.codigo + "'");
    LimpaDescontos(db->Sessao());
    EXPECT_EQ(total(c.codigo), c.total) << "descontos limpos";
  }
}

// A line's commission follows its new total on every road that writes it
// outside the line's own post: 1 × 100,00 at 5 % earns 5,00, and 4,00 once its
// price is 80,00; a cleared discount gives the commission of the full total.
TEST_F(CaixaEntradaTest, ComissaoDaLinhaSegueONovoTotal) {
  produto("000203", 50, "precovenda=100");
  ASSERT_EQ(incluiLocal("000203", 1, true), QString());
  p.executa("update " + itens() + " set comissao=5,vlcomissao=5");
  const auto comissao = [&] {
    return p.valor("select concat(cast(total as double),'|',cast(vlcomissao as double)) from " + itens()).toStdString();
  };
  const QString recno = p.valor("select recno from " + itens());
  EXPECT_TRUE(GravaPrecoItem(db->Sessao(), LeItemAlteraPreco(db->Sessao(), recno), Currency(80)));
  EXPECT_EQ(comissao(), "80|4") << "preço alterado";
  p.executa("update " + itens() + " set vldesconto=20,total=60,vlcomissao=3");
  LimpaDescontos(db->Sessao());
  EXPECT_EQ(comissao(), "80|4") << "descontos limpos";
  ASSERT_EQ(incluiLocal("000203", 1, true), QString());
  EXPECT_EQ(p.valor("select concat(cast(qtde as double),'|',cast(vlcomissao as double)) from " + itens()).toStdString(),
            "2|8") << "produto repetido somado à linha";
}

// The exchange window's product list takes product 2 out of FILIAL's stock
// (chosen among the other companies' balances): the goods given back come into
// the till's own stock, and the capture ends with that list, so the item keyed
// next at the till takes its units from LOJA's stock, not from FILIAL's.
TEST_F(CaixaEntradaTest, CapturaNaListaDaTrocaNaoPassaAoItemSeguinte) {
  produto("1", 50);
  produto("2", 50);
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
      "('FILIAL','2','Produto 2','UN',50,'Produto','S',10)");
  ASSERT_TRUE(entra("1"));
  estado.ListaProdutos = [this](const QString&, const QString&) {
    venda.EmpresaCaptura = QStringLiteral("FILIAL");
    return QStringLiteral("2");
  };
  SessaoCaixa s = db->Sessao();
  s.Config.ListaDireitos << QStringLiteral("caixatrocaproduto");
  p.roteiro.janela(kv::teste::comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    int f2 = VK_F2;
    j->CodigoTrocaKeyDown(j->CodigoTroca, f2, 0);
    EXPECT_EQ(j->CodigoTroca->text(), "2");
    j->Close();
  }));
  TrocaCaixa(s, estado, venda, false, nullptr);
  EXPECT_TRUE(venda.EmpresaCaptura.isEmpty());
  ASSERT_TRUE(entra("2"));
  EXPECT_EQ(valor("select concat(empresa,'|',coalesce(empresabaixa,'')) from " + itens() + " where codigo='2'"),
            "LOJA|LOJA");
}

// The client's credit left at the till is the exact credit less the sale, at
// the cent once: a credit of 100,0049 (the column keeps four places) less an
// item of 9,00 is 91,00, shown and kept alike, and an item of 4,50 more takes
// it to 86,50 (a bias added before the rounding kept 91,01 and then 86,51).
TEST_F(CaixaEntradaTest, SaldoDoClienteNoCentavoUmaVez) {
  produto("9", 50, "precovenda=9");
  produto("45", 50, "precovenda=4.5");
  estado.ExibirLimite = true;
  const struct {
    double credito;
    const char *saldo, *depois;
  } casos[] = {{100.0049, "91,00", "86.5"}, {100.005, "91,01", "86.51"}, {50.1249, "41,12", "36.62"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.credito);
    p.executa("delete from " + itens());
    db->AbreItens();
    ASSERT_TRUE(entra("9"));
    EXPECT_EQ(DefineClienteCaixa(*db, estado, "Cliente", "Zé", "1", Currency(c.credito)),
              QStringLiteral("Saldo = ") + QString::fromLatin1(c.saldo));
    ASSERT_TRUE(venda.SaldoCliente);
    EXPECT_EQ(FormatFloat("0.00", double(*venda.SaldoCliente)), QString::fromLatin1(c.saldo));
    // The next item comes off the balance kept, as the line's post does.
    db->MostraLimite(-4.5);
    ASSERT_TRUE(venda.SaldoCliente);
    EXPECT_EQ(QString::number(double(*venda.SaldoCliente)), QString::fromLatin1(c.depois));
  }
}

// The balance goes on through 0,00: a credit of 13,50 used to the cent by the
// sale (9,00 and 4,50) shows 0,00, a further item of 4,50 takes it to -4,50
// (the credit passed) and removing items gives it back, where at 0,00 it
// stayed 0,00 whatever came or went.
TEST_F(CaixaEntradaTest, SaldoDoClienteSegueDepoisDeZerar) {
  produto("9", 50, "precovenda=9");
  estado.ExibirLimite = true;
  db->AbreItens();
  ASSERT_TRUE(entra("9"));
  EXPECT_EQ(DefineClienteCaixa(*db, estado, "Cliente", "Zé", "1", Currency(13.5)), "Saldo = 4,50");
  for (const auto& [valor, saldo] : {std::pair{-4.5, "0"}, {-4.5, "-4.5"}, {4.5, "0"}, {4.5, "4.5"}}) {
    db->MostraLimite(valor);
    ASSERT_TRUE(venda.SaldoCliente);
    EXPECT_EQ(QString::number(double(*venda.SaldoCliente)), QString::fromLatin1(saldo)) << valor;
  }
}

// A line changed in the grid changes the balance by what it changed, and a line
// given back gives credit: a credit of 13,50 less an item of 4,50 is 9,00; the
// item typed up to 2 leaves 4,50 and back to 1 again 9,00, where each change
// took the line's whole total again (0,00, then -4,50). A line of 4,50 given
// back in the exchange window puts 4,50 back on the balance (it stayed 9,00);
// typed up to 2 it puts 4,50 more, and removed it takes its 9,00 back, where
// both went the other way.
TEST_F(CaixaEntradaTest, SaldoDoClienteSegueALinhaAlteradaEADevolvida) {
  produto("4", 50, "precovenda=4.5");
  estado.ExibirLimite = true;
  visao.saldoVisivel = true;
  ASSERT_TRUE(entra("4"));
  EXPECT_EQ(DefineClienteCaixa(*db, estado, "Cliente", "Zé", "1", Currency(13.5)), "Saldo = 9,00");
  EntradaTroca e;
  e.Codigo = "4";
  e.Empresa = "LOJA";
  e.Qtde = 1;
  e.Preco = Currency(4.5);
  TZQuery& bm = db->BalcaoMaq;
  TField* qtde = bm.FieldByName("qtde");
  const auto saldo = [&] { return QString::number(double(venda.SaldoCliente.value_or(Currency(-999)))); };
  const auto digita = [&](const char* linha, const char* q) {
    ASSERT_TRUE(bm.Locate("recno", valor("select recno from " + itens() + " where " + linha)));
    bm.Edit();
    qtde->SetText(q);
    bm.Post();
  };
  digita("coalesce(tipo,'')<>'D'", "2");
  EXPECT_EQ(saldo(), "4.5");
  digita("coalesce(tipo,'')<>'D'", "1");
  EXPECT_EQ(saldo(), "9");
  db->AcompanhaTotal([&] { ASSERT_EQ(LancaTroca(db->Sessao(), e), ResultadoTroca::Lancado); });
  EXPECT_EQ(saldo(), "13.5");
  db->AbreItens();
  digita("tipo='D'", "2");
  EXPECT_EQ(saldo(), "18");
  ASSERT_TRUE(bm.Locate("recno", valor("select recno from " + itens() + " where tipo='D'")));
  bm.Delete();
  EXPECT_EQ(saldo(), "9");
}

// The client's balance is his credit less the sale as it stands, whatever
// road changed the sale: a credit of 100,00 less an item of 9,00 is 91,00; a
// kit of 18,00 (written apart from the grid's post), the item joined on its
// line by the routine of captures and kits, a new line by that routine, a line
// removed, the payment's discount spread over the items (the sale left unpaid)
// and a line given back each leave 100,00 less the till's total, where the kit,
// the lines of that routine and the discount left the balance as it was.
TEST_F(CaixaEntradaTest, SaldoDoClienteEOCreditoMenosAVendaEmCadaCaminho) {
  produto("9", 50, "precovenda=9");
  produto("A", 50, "precovenda=10");
  produto("B", 50, "precovenda=3");
  p.executa("insert into kit (KitCodigo,Descricao,CodigoProduto,Kitqtde,KitDoubleQtde,TipoPreco,Valor,Empresa) "
            "values ('K1','Cesta','A',1,1,'1',0,'LOJA'),('K1','','B',2,2,'',4,'LOJA')");
  estado.ExibirLimite = true;
  visao.saldoVisivel = true;
  estado.PodeExcluirItem = true;
  EntradaTroca troca;
  troca.Codigo = "9";
  troca.Empresa = "LOJA";
  troca.Qtde = 1;
  troca.Preco = Currency(9);
  const struct {
    const char* caminho;
    std::function<void()> muda;
    const char* total;
  } casos[] = {
      {"kit", [&] { ASSERT_TRUE(entra("K1")); }, "27,00"},
      {"item juntado na linha", [&] { EXPECT_EQ(incluiLocal("9", 2, true), QString()); db->SomaCaixa(); }, "27,00"},
      {"linha nova da captura", [&] { EXPECT_EQ(incluiLocal("9", 1, false), QString()); db->SomaCaixa(); }, "18,00"},
      {"linha excluída",
       [&] {
         ASSERT_TRUE(entra("9"));
         ASSERT_TRUE(ExcluiItemCaixa(*db, estado));
       },
       "9,00"},
      {"desconto do pagamento rateado nos itens", [&] { RateiaDescontoCabecalho(db->Sessao(), Currency(1)); },
       "8,00"},
      {"troca", [&] { db->AcompanhaTotal([&] { ASSERT_EQ(LancaTroca(db->Sessao(), troca), ResultadoTroca::Lancado); }); },
       "0,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    p.executa("delete from " + itens());
    db->AbreItens();
    venda.Cliente = "Balcão";
    ASSERT_TRUE(entra("9"));
    EXPECT_EQ(DefineClienteCaixa(*db, estado, "Cliente", "Zé", "1", Currency(100)), "Saldo = 91,00");
    c.muda();
    db->AbreItens();
    db->SomaCaixa();
    EXPECT_EQ(visao.total, QString::fromLatin1(c.total));
    ASSERT_TRUE(venda.SaldoCliente);
    EXPECT_EQ(double(*venda.SaldoCliente), double(Currency(100) - venda.TotalCaixa()));
  }
}

}  // namespace
}  // namespace kvtest
