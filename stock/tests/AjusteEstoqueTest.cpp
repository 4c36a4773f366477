// The stock adjustment list (typed rows, scanning, capture, the count file,
// listings) and its posting; the price adjustment; the transfer between stores.
#include "stock/tests/EstoqueTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvLeArquivo.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/EstoqueAjustePrecoRegras.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/EstoqueTransferenciaRegras.h"
#include "stock/UntFuncoesEstoque_Interno.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

class AjusteTest : public EstoqueTeste {
protected:
  // Products A (3,00) and B (5,00) of LOJA captured for the price list, A to
  // take 4,00 and B 7,00.
  void capturaAeBComPrecoNovo() {
    produto("A", 1, "precovenda=3");
    produto("B", 1, "precovenda=5");
    FiltroCapturaAjuste f;
    ASSERT_EQ(CapturaAjustePreco(SessaoDoPrograma(), f, "LOJA"), 2);
    for (const LinhaAjustePreco& x : LinhasAjustePreco(SessaoDoPrograma()))
      ASSERT_TRUE(AlteraPrecoNovo(SessaoDoPrograma(), x.Recno, x.Codigo == "A" ? "4" : "7").Vazio());
  }
  // The only row a capture gives from LOJA to FILIAL: the product in LOJA with
  // its balance and columns, in FILIAL empty with the minimum given.
  qint64 capturaUmaLinha(const QString& Codigo, double Saldo, const QString& Extra, double MinimoFilial) {
    produto(Codigo, Saldo, Extra);
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) "
                             "values ('FILIAL','%1','Produto %1','UN',0,%2,'Produto','S')")
                  .arg(Codigo)
                  .arg(MinimoFilial));
    FiltroTransferencia f;
    f.Origem = "LOJA";
    f.Destino = "FILIAL";
    EXPECT_EQ(CapturaTransferencia(f), 1);
    return LinhasTransferencia("codigo").value(0).Recno;
  }
  // The internal entry and exit counters, of the shop and of each company: a
  // posting refused takes no number from them.
  QString contadoresInternos() const {
    return valor("select concat(coalesce(EntradaInterna,0),'/',coalesce(SaidaInterna,0),'|',(select group_concat("
                 "concat(descricao,':',coalesce(numeroEntradaInterna,0),'/',coalesce(numeroSaidaInterna,0)) order by "
                 "descricao) from empresa)) from contador");
  }
  void SetUp() override {
    EstoqueTeste::SetUp();
    limpa();
  }
  // The program's session on another connection (another workstation's).
  static SessaoPrograma naConexao(TZConnection* Conexao) {
    SessaoPrograma s = SessaoDoPrograma();
    s.Rede = Conexao;
    return s;
  }
  void limpa() const {
    for (const char* t : {"estoque", "venda", "vendadet", "grade", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    PreparaTabelasAjuste(SessaoDoPrograma());
    lista("delete from " + TabelaAjuste(SessaoDoPrograma()));
    lista("delete from " + TabelaAjustePreco(SessaoDoPrograma()));
    p.executa("delete from " + TabelaGradeAjuste(SessaoDoPrograma()));
    for (const char* t : {"transfere", "estoquereferencia", "cliente", "fornec"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from empresa where descricao in ('LOJA','FILIAL')");
    p.executa("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
    GravaLog("Teste", "o registro do mês existe");
  }
  // A statement on the list's connection, and a value read there.
  void lista(const QString& sql) const { ExecutaSqlLancamento(sql, {}, ConexaoAjuste(SessaoDoPrograma())); }
  QString naLista(const QString& sql) const { return kv::estoque::valor(sql, ConexaoAjuste(SessaoDoPrograma())); }
  // A list row: code, desired and current balance, difference (NAN: empty).
  void linha(const QString& codigo, double desejado, double atual, double diferenca) const {
    lista(QStringLiteral("insert into %1 (recno,empresa,codigo,descricao,saldodesejado,saldoatual,saldodiferenca,"
                         "unidade) values (%2,'LOJA','%3','Produto %3',%4,%5,%6,'UN')")
              .arg(TabelaAjuste(SessaoDoPrograma()))
              .arg(naLista("select coalesce(max(recno),0)+1 from " + TabelaAjuste(SessaoDoPrograma())))
              .arg(codigo)
              .arg(desejado)
              .arg(atual)
              .arg(std::isnan(diferenca) ? QStringLiteral("null") : QString::number(diferenca)));
  }
  // A grid cell of a product holding a balance; its recno.
  QString celula(const QString& codigo, double saldoCelula, const QString& fabrica = QString()) const {
    p.executa(QStringLiteral("insert into grade (id_estoque,codigofornecedor) select recno,'%1' from estoque where "
                             "codigo='%2'")
                  .arg(fabrica, codigo));
    const QString id = valor("select max(recno) from grade");
    if (saldoCelula != 0)
      p.executa(QStringLiteral("insert into grademovimento (id_grade,tipo,qtde,codigo,empresa,id_vendadet) values "
                               "(%1,'2',%2,'%3','LOJA','x')")
                    .arg(id)
                    .arg(saldoCelula)
                    .arg(codigo));
    return id;
  }
  void capturada(const QString& codigo, const QString& id, double qtde) const {
    p.executa(QStringLiteral("insert into %1 (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values "
                             "('LOJA','%2','a0','%2','%2',%3,'4',%4)")
                  .arg(TabelaGradeAjuste(SessaoDoPrograma()), codigo, id)
                  .arg(qtde));
  }
  // What a posting may change, to compare before and after.
  QStringList retrato() const {
    QStringList r = linhas("select concat_ws('|',codigo,saldo) from estoque order by codigo");
    r << linhas("select concat_ws('|',numero,tipo,total) from venda order by numero");
    r << linhas("select concat_ws('|',numero,tipo,codigo,qtde,precovenda,total) from vendadet order by recno");
    r << linhas("select concat_ws('|',numero,tipo,id_grade,qtde) from grademovimento order by recno");
    r << linhas("select concat_ws('|',id_grade,qtde) from " + TabelaGradeAjuste(SessaoDoPrograma()) +
                " order by recno");
    r << naLista("select group_concat(concat_ws('|',codigo,saldodesejado) order by codigo) from " +
                 TabelaAjuste(SessaoDoPrograma()));
    r << valor("select count(*) from cliente") << valor("select count(*) from fornec");
    return r;
  }
  QString doc(const QString& prefixo, const QString& col) const {
    return valor("select group_concat(concat(" + col + ") order by recno separator ';') from vendadet where numero like '" +
                 prefixo + "-%'");
  }
};

constexpr double Vazia = std::numeric_limits<double>::quiet_NaN();

TEST_F(AjusteTest, RecusasDaLinha) {
  produto("A", 7);
  produto("I", 1, "ativo='N'");
  linha("A", 8, 7, 1);
  struct Caso {
    const char* nome;
    std::function<AvisoAjuste()> faz;
    const char* texto;
  } casos[] = {
      {"sem empresa", [] { return SemEmpresaAjuste(SessaoDoPrograma(), ""); },
       "Ana, você tem que definir qual a empresa que quer fazer ajuste !!!"},
      {"código desconhecido", [] { return ProdutoPorCodigoAjuste(SessaoDoPrograma(), "ZZ", "LOJA").Aviso; },
       "Ana código do produto não existe para Empresa [LOJA] !!!"},
      {"código inativo", [] { return ProdutoPorCodigoAjuste(SessaoDoPrograma(), "i", "LOJA").Aviso; },
       "Ana código do produto está inativado, impossível fazer ajuste !!!"},
      {"linha repetida",
       [] {
         LinhaAjuste l;
         l.Codigo = "A";
         l.Descricao = "Produto A";
         return GravaLinhaAjuste(SessaoDoPrograma(), l, "LOJA").Aviso;
       },
       "Ana, esse código já foi lançado verifique !!!"},
      {"coluna cinza", [] { return ColunaCinzaAjuste(SessaoDoPrograma()); },
       "Ana os Campos em Cinza não podem ser Alterados !!!"},
      {"empresa com linhas", [] { return MudaEmpresaAjuste(SessaoDoPrograma()); },
       "Não é Permitido alterar a empresa enquanto não for feita a conclusão do Ajuste para a empresa definida. !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.faz().Texto, c.texto);
  }
  // A row without description is dropped quietly; a good row gets its
  // difference and value at the sale price.
  LinhaAjuste vazia;
  vazia.Codigo = "A";
  EXPECT_TRUE(GravaLinhaAjuste(SessaoDoPrograma(), vazia, "LOJA").Descartada);
  produto("B", 2);
  LinhaAjuste b;
  b.Codigo = "B";
  b.Descricao = "Produto B";
  b.SaldoAtual = 2;
  b.SaldoDesejado = 5.5;
  const GravacaoAjuste g = GravaLinhaAjuste(SessaoDoPrograma(), b, "LOJA");
  EXPECT_TRUE(g.Gravada);
  EXPECT_EQ(naLista("select concat_ws('|',recno,cast(saldodiferenca as double),cast(valor as double)) from " +
                    TabelaAjuste(SessaoDoPrograma()) + " where codigo='B'"),
            "2|3.5|35");
}

TEST_F(AjusteTest, LeituraDeCodigos) {
  produto("A", 7, "codigofornecedor='789A'");
  produto("G", 0);
  const QString cel = celula("G", 0, "789G1");
  p.executa("insert into estoque (empresa,codigo,descricao,saldo,ativo,tipoproduto) values ('FILIAL','F','F',0,'S','Produto')");
  const QString outra = celula("F", 0, "789F1");
  Q_UNUSED(outra);

  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "A", "LOJA").Codigo, "A");
  EXPECT_EQ(naLista("select concat_ws('|',cast(saldodesejado as double),cast(saldoatual as double),"
                    "cast(saldodiferenca as double),cast(valor as double)) from " +
                    TabelaAjuste(SessaoDoPrograma())),
            "8|7|1|10");
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "789A", "LOJA").Codigo, "A");  // the factory code of a listed product
  EXPECT_EQ(naLista("select concat_ws('|',cast(saldodesejado as double),cast(saldodiferenca as double),"
                    "cast(valor as double)) from " +
                    TabelaAjuste(SessaoDoPrograma())),
            "9|2|10");
  // A grid cell's factory code: the product's row and the cell counted.
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "789G1", "LOJA").Codigo, "G");
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "789G1", "LOJA").Codigo, "G");
  EXPECT_EQ(valor("select concat_ws('|',id_grade,cast(qtde as double)) from " + TabelaGradeAjuste(SessaoDoPrograma())),
            cel + "|2");
  EXPECT_EQ(
      naLista("select cast(saldodesejado as double) from " + TabelaAjuste(SessaoDoPrograma()) + " where codigo='G'"),
      "2");
  // A cell of another company, an unknown code.
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "789F1", "LOJA").Aviso.Texto,
            "Código 789F1 foi encontrado na grade pertencente a empresa FILIAL que é diferente da selecionada na "
            "tela. Verifique!!");
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "nada", "LOJA").Aviso.Texto, "Código não encontrado !!!");
  // An alternative code both companies give their own product: each
  // company's adjustment takes its own.
  p.executa("insert into estoque (empresa,codigo,descricao,saldo,ativo,tipoproduto) values "
            "('FILIAL','A','A da filial',0,'S','Produto')");
  p.executa("insert into estoquereferencia (id_estoque,codigobarra) select recno,'ALT1' from estoque where codigo='A' "
            "order by empresa='LOJA'");
  for (const char* empresa : {"LOJA", "FILIAL"}) {
    const ProdutoAjuste r = ProdutoPorFabricaAjuste(SessaoDoPrograma(), "ALT1", empresa);
    EXPECT_EQ(r.Recno, valor(QStringLiteral("select recno from estoque where codigo='A' and empresa='%1'").arg(empresa)))
        << empresa;
  }
  EXPECT_EQ(ProdutoPorFabricaAjuste(SessaoDoPrograma(), "ALT1", "OUTRA").Aviso.Texto,
            "Ana código de fábrica não existe !!!");
  // A captured row (never counted, empty difference) scanned gets its difference.
  produto("K", 3);
  linha("K", 0, 3, Vazia);
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "K", "LOJA").Codigo, "K");
  EXPECT_EQ(naLista("select concat_ws('|',cast(saldodesejado as double),cast(saldodiferenca as double)) from " +
                    TabelaAjuste(SessaoDoPrograma()) + " where codigo='K'"),
            "1|-2");
  // Deleting a row takes its cells; clearing takes everything.
  for (const LinhaAjuste& l : LinhasAjuste(SessaoDoPrograma()))
    if (l.Codigo == "G") ExcluiLinhaAjuste(SessaoDoPrograma(), l);
  EXPECT_EQ(valor("select count(*) from " + TabelaGradeAjuste(SessaoDoPrograma())), "0");
  EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 2);
  LimpaAjuste(SessaoDoPrograma());
  EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 0);
  // A cell's code both companies hold (the product cloned to LOJA from
  // FILIAL's, whose cell came first): each company counts its own cell.
  const QString daFilial = celula("F", 0, "789H1");
  produto("H", 0);
  const QString daLoja = celula("H", 0, "789H1");
  EXPECT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "789H1", "LOJA").Codigo, "H");
  EXPECT_EQ(valor("select group_concat(id_grade) from " + TabelaGradeAjuste(SessaoDoPrograma()) + " where id_grade in (" +
                  daFilial + "," + daLoja + ")"),
            daLoja);
}

TEST_F(AjusteTest, CapturaEBusca) {
  produto("A", 3, "grupo='BEBIDA'");
  produto("B", 4, "grupo='DOCE'");
  produto("C", 5, "grupo='BEBIDA',ativo='N'");
  produto("S", 5, "tipoproduto='Serviço'");
  FiltroCapturaAjuste f;
  f.Grupo = "BEBIDA' or '1'='1";
  EXPECT_EQ(CapturaAjuste(SessaoDoPrograma(), f, "LOJA"), 0);  // a typed filter is a value, never SQL
  f.Grupo = "BEBIDA";
  EXPECT_EQ(PerguntaCapturaAjuste(SessaoDoPrograma(), f, "LOJA").Texto,
            "Ana, deseja importar todos os produtos do arquivo de estoque =  grupo='BEBIDA' ?");
  EXPECT_EQ(CapturaAjuste(SessaoDoPrograma(), f, "LOJA"), 1);
  EXPECT_EQ(CapturaAjuste(SessaoDoPrograma(), f, "LOJA"), 1);  // a filtered capture adds even what is listed
  EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 2);
  EXPECT_EQ(CapturaAjuste(SessaoDoPrograma(), {}, "LOJA"), 2);  // all: the list is emptied first
  const QList<LinhaAjuste> l = LinhasAjuste(SessaoDoPrograma());
  ASSERT_EQ(l.size(), 2);
  EXPECT_FALSE(l[0].TemDiferenca);
  EXPECT_EQ(l[1].SaldoAtual, 4);

  BuscaAjuste b;
  b.Codigo = "b";
  EXPECT_EQ(BuscaLinhaAjuste(SessaoDoPrograma(), b, l).Linha, 1);
  b = {};
  b.Numero = "99";
  EXPECT_EQ(BuscaLinhaAjuste(SessaoDoPrograma(), b, l).Aviso.Texto,
            "Ana, número do ítem [99] não encontrado verifique !!!");
  b = {};
  b.ItemFinal = "1";
  EXPECT_TRUE(BuscaLinhaAjuste(SessaoDoPrograma(), b, l).Faixa);
  EXPECT_EQ(LinhasAjusteFaixa(SessaoDoPrograma(), "", "1").size(), 1);
  // An item number of the range that is no whole number is refused on its edit.
  struct Faixa {
    const char *de, *ate, *aviso, *foco;
  };
  for (const Faixa& c :
       {Faixa{"1,5", "", "Ana, o campo [Ítem inicial] não aceita casas decimais !!!", "BuscaItemInicial"},
        Faixa{"1", "2/3", "Ana, o campo [Ítem final] não é um número válido !!!", "BuscaItemFinal"},
        Faixa{"", "abc", "Ana, o campo [Ítem final] não é um número válido !!!", "BuscaItemFinal"},
        Faixa{"1.000", "1.005", "", ""}}) {
    b = {};
    b.ItemInicial = QString::fromUtf8(c.de);
    b.ItemFinal = QString::fromUtf8(c.ate);
    const ResultadoBuscaAjuste r = BuscaLinhaAjuste(SessaoDoPrograma(), b, l);
    EXPECT_EQ(r.Aviso.Texto, QString::fromUtf8(c.aviso)) << c.de << "|" << c.ate;
    EXPECT_EQ(r.Aviso.Foco, QString::fromUtf8(c.foco)) << c.de << "|" << c.ate;
    EXPECT_EQ(r.Faixa, r.Aviso.Vazio()) << c.de << "|" << c.ate;
  }
  EXPECT_EQ(OrdemAjuste("descricao; drop table x"), "codigo");
}

TEST_F(AjusteTest, ArquivoDeContagem) {
  produto("A", 4, "codigofornecedor='FA'");
  produto("B", 2.5, "codigofornecedor='FAB-B'");
  produto("V", 0, "codigofornecedor=''");
  QTemporaryDir pasta;
  QDir(pasta.path()).mkdir("TXT");
  EXPECT_EQ(ImportaContagem(SessaoDoPrograma(), pasta.path(), "LOJA").Texto,
            "Ana arquivo contagem.txt não foi encontrado na pasta " + pasta.path() +
                "/txt/contagem.txt não será possível fazer importação !!!");
  p.executa("update configgeral set ajustecodigoposicao='3',ajustecodigocomprimento='6',ajusteqtdeposicao='10',"
            "ajusteqtdecomprimento='5'");
  QFile f(pasta.path() + "/TXT/Contagem.TXT");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Code at 3 (6 characters), quantity at 10 (5): lines 2, 3 and 5 count A.
  f.write("xxFAB-B ..  3  \r\n"
          "xxA     .. 2   \r\n"
          "xxA     ..   3\r\n"
          "\r\n"
          "xxA     ..5    \n"
          "xxQQ    ..7.000\n"
          "xxZZ    ..1    \n"
          "xxB     ..1O   \n"
          "xxB     ..2,5  \n"
          "xxB     ..     \n"
          "xx      ..4    \n"
          "xxB      1.5   \n");
  f.close();
  QStringList avisos;
  EXPECT_TRUE(ImportaContagem(SessaoDoPrograma(), pasta.path(), "LOJA", &avisos).Vazio());
  EXPECT_EQ(naLista("select group_concat(concat_ws('|',codigo,cast(saldodesejado as double),cast(saldoatual as "
                    "double),cast(saldodiferenca as double)) order by codigo separator ';') from " +
                    TabelaAjuste(SessaoDoPrograma())),
            "A|10|4|6;B|3|2.5|0.5");  // B found by factory code; the blank line is no record
  // Lines that do not plainly give a code and a whole quantity are named and
  // left out, not counted as 0 (nor matched to a product without factory code).
  EXPECT_EQ(avisos, (QStringList{"Ana linha 6: quantidade [.7.00] do código [QQ] não é um número inteiro, a linha "
                                 "não foi importada !!!",
                                 "Ana código [ZZ    ] não encontrado, Verifique !!!",
                                 "Ana linha 8: quantidade [.1O] do código [B] não é um número inteiro, a linha não foi "
                                 "importada !!!",
                                 "Ana linha 9: quantidade [.2,5] do código [B] não é um número inteiro, a linha não "
                                 "foi importada !!!",
                                 "Ana linha 10: quantidade [.] do código [B] não é um número inteiro, a linha não foi "
                                 "importada !!!",
                                 "Ana linha 11 sem código de produto, a linha não foi importada !!!",
                                 "Ana linha 12: quantidade [1.5] do código [B] não é um número inteiro, a linha não "
                                 "foi importada !!!"}));
  // A file past the ceiling is refused by its size before it is read; the list
  // stays as it was.
  ASSERT_TRUE(f.resize(kv::kLimiteArquivoTexto + 1));
  EXPECT_EQ(ImportaContagem(SessaoDoPrograma(), pasta.path(), "LOJA").Texto,
            "Ana, o arquivo [" + ArquivoContagem(pasta.path()) +
                "] tem 64,1 MB, acima do limite de 64 MB: nada foi importado !!!");
  EXPECT_EQ(naLista("select group_concat(concat_ws('|',codigo,cast(saldodesejado as double)) order by codigo "
                    "separator ';') from " +
                    TabelaAjuste(SessaoDoPrograma())),
            "A|10;B|3");
  LayoutContagem l;
  EXPECT_EQ(LeLinhaContagem("ABCDEFGHIJKLMN000007", l).Codigo, "ABCDEFGHIJKLMN");
  // A mark between digits groups the last three; before fewer (a fraction,
  // "1.5" kilos) or more the quantity is no whole number and is refused, where
  // dropping the mark read 1.5 as 15 and 12.50 as 1250. A mark before the
  // digits is still dropped, as the file above has it.
  const struct {
    const char* Campo;
    bool Valida;
    qint64 Qtde;
  } casos[] = {{"7.000 ", true, 7000}, {"000007", true, 7},    {"1/500 ", true, 1500}, {"2*000 ", true, 2000},
               {"1.5   ", false, 0},  {"12.50 ", false, 0},  {"3.1416", false, 0},  {".500  ", true, 500},
               {"3*2   ", false, 0},  {"10/5  ", false, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Campo);
    const LinhaContagem x = LeLinhaContagem(QStringLiteral("ABCDEFGHIJKLMN") + QLatin1String(c.Campo), l);
    EXPECT_EQ(x.QtdeValida, c.Valida);
    if (c.Valida) EXPECT_EQ(x.Qtde, c.Qtde);
  }
}

// The count file layout's save writes only the settings whose value its user
// changed since the panel showed them: one 12 changed meanwhile stays, also
// under a setting retyped in another form of the value shown ("015" for 15);
// a text that is no whole number above 0 is refused, named, and nothing is
// written.
TEST_F(AjusteTest, LayoutDaContagemGuardaOQueOutraEstacaoMudou) {
  DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    const char *codPos, *codComp, *qtdePos, *qtdeComp;
    const char* esperado;
    const char* aviso;
  } casos[] = {
      {"outro campo", "1", " 13 ", "15", "6", "1|13|20|6", ""},
      {"nada mudado", "1", "14", "15", "6", "1|14|20|6", ""},
      {"o mesmo campo", "1", "14", "16", "6", "1|14|16|6", ""},
      {"o valor mostrado de outra forma", "1", "13", "015", "6", "1|13|20|6", ""},
      {"texto que não é número", "1", "13", "15", "6a", "1|14|20|6",
       "Ana, o campo [Qtde comprimento] não é um número válido !!!"},
      {"vazio", "", "13", "15", "6", "1|14|20|6", "Ana, o campo [Código posição] está vazio !!!"},
      {"zero", "1", "0", "15", "6", "1|14|20|6", "Ana, o campo [Código comprimento] deve ser maior que zero !!!"},
      {"acima da coluna", "1", "13", "1.000", "6", "1|14|20|6",
       "Ana, o campo [Qtde posição] aceita no máximo 999 !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("update configgeral set ajustecodigoposicao='1',ajustecodigocomprimento='14',ajusteqtdeposicao='15',"
              "ajusteqtdecomprimento='6'");
    const LayoutContagem lido = LeLayoutContagem();
    e.B.executa("update configgeral set ajusteqtdeposicao='20'");
    EXPECT_EQ(GravaLayoutContagem(SessaoDoPrograma(), lido, c.codPos, c.codComp, c.qtdePos, c.qtdeComp).Texto,
              QString::fromUtf8(c.aviso));
    EXPECT_EQ(p.valor("select concat_ws('|',ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                      "ajusteqtdecomprimento) from configgeral"),
              QString::fromLatin1(c.esperado));
  }
}

TEST_F(AjusteTest, LinhasDasListagens) {
  linha("A", 10, 4, 6);
  linha("B", 1, 3, -2);
  linha("C", 5, 5, 0);
  linha("D", 0, 2, NAN);  // captured, never counted
  linha("E", 9, 1, 8);
  struct Caso {
    ListagemAjuste tipo;
    const char *de, *ate;
    const char* codigos;
  } casos[] = {
      {ListagemAjuste::Padrao, "", "", "A,B,C,D,E"},
      {ListagemAjuste::Falta, "", "", "A,E"},  // counted above the balance; never 0 or empty
      {ListagemAjuste::Sobra, "", "", "B"},
      {ListagemAjuste::Padrao, "2", "4", "B,C,D"},
      {ListagemAjuste::Falta, "2", "", "E"},
      {ListagemAjuste::Sobra, "", "1", ""},
      {ListagemAjuste::Falta, "1; delete from x", "x", ""},  // not a number: row 0, as the grid reads it
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.de) + ".." + c.ate);
    const RelatorioAjuste r = MontaListagemAjuste(SessaoDoPrograma(), c.tipo, c.de, c.ate);
    EXPECT_EQ(naLista("select coalesce(group_concat(Codigo order by Codigo),'') from (" + r.Sql + ") l"), c.codigos);
  }
  // Item numbers typed with the thousands point, as the search panel takes
  // them: each listing keeps to the range the grid shows.
  {
    lista("update " + TabelaAjuste(SessaoDoPrograma()) + " set recno=recno*1000 order by recno desc");
    const auto codigos = [](const QList<LinhaAjuste>& Linhas) {
      QStringList c;
      for (const LinhaAjuste& l : Linhas) c << l.Codigo;
      return c.join(u',');
    };
    EXPECT_EQ(codigos(LinhasAjusteFaixa(SessaoDoPrograma(), "1.000", "3.000")), "A,B,C");
    const Caso milhar[] = {
        {ListagemAjuste::Padrao, "1.000", "3.000", "A,B,C"},
        {ListagemAjuste::Falta, "1.000", "3.000", "A"},
        {ListagemAjuste::Sobra, "1.000", "", "B"},
        {ListagemAjuste::Falta, "", "4.000", "A"},
    };
    for (const Caso& c : milhar) {
      SCOPED_TRACE(std::string(c.de) + ".." + c.ate);
      const RelatorioAjuste r = MontaListagemAjuste(SessaoDoPrograma(), c.tipo, c.de, c.ate);
      EXPECT_EQ(naLista("select coalesce(group_concat(Codigo order by Codigo),'') from (" + r.Sql + ") l"), c.codigos);
    }
    // The standard listing then prints the grid's rows.
    EXPECT_EQ(
        MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Padrao, "1.000", "2.000", false, "R$", {1000, 2000})
            .Parametros.size(),
        2);
    lista("update " + TabelaAjuste(SessaoDoPrograma()) + " set recno=recno/1000 order by recno");
  }
  // The standard listing with item numbers typed prints what the grid shows, in
  // its order (here by code downwards, the range not applied).
  {
    const QStringList recnos =
        naLista("select group_concat(recno order by codigo desc) from " + TabelaAjuste(SessaoDoPrograma())).split(u',');
    QList<qint64> grade;
    for (const QString& r : recnos) grade << r.toLongLong();
    const RelatorioAjuste r =
        MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Padrao, "2", "3", false, "R$", grade);
    QString lista;
    TZQuery q(ConexaoAjuste(SessaoDoPrograma()));
    ASSERT_TRUE(AbreConsultaParametros(&q, ConexaoAjuste(SessaoDoPrograma()), r.Sql, r.Parametros));
    for (q.First(); !q.Eof(); q.Next()) lista += q.FieldByName("Codigo")->AsString();
    EXPECT_EQ(lista, "EDCBA");
    // Without item numbers: the whole work table by code, whatever the grid shows.
    EXPECT_EQ(
        MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Padrao, "", "", false, "R$", grade).Parametros.size(),
        0);
  }
  EXPECT_EQ(MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Falta).Titulo,
            "Ajuste de Estoque - Listagem de falta");
  EXPECT_EQ(MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Padrao, "", "", false).Colunas[4].Titulo,
            "Saldo Desejado");
  EXPECT_EQ(MontaListagemAjuste(SessaoDoPrograma(), ListagemAjuste::Padrao, "", "", true).Colunas[4].Titulo,
            "Saldo Encontrado");
}

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

TEST_F(AjusteTest, PostagemCasos) {
  struct Caso {
    const char* nome;
    std::function<void()> monta;
    std::function<void()> confere;
  } casos[] = {
      {"todas as diferenças 0",
       [this] {
         produto("A", 3);
         linha("A", 3, 3, 0);
       },
       [this] { EXPECT_EQ(valor("select count(*) from venda"), "0"); }},
      {"diferença vazia e desejado 0: só a grade zera",
       [this] {
         produto("A", 5);
         celula("A", 2);
         linha("A", 0, 5, Vazia);
       },
       [this] {
         EXPECT_EQ(doc("SI", "qtde"), "");
         EXPECT_EQ(doc("GS", "concat_ws('|',codigo,cast(qtde as double))"), "A|2");
         EXPECT_EQ(saldo("A"), "5");
       }},
      {"desejado 0 com células de 3 e 2",
       [this] {
         produto("A", 5);
         celula("A", 3);
         celula("A", 2);
         linha("A", 0, 5, -5);
       },
       [this] {
         EXPECT_EQ(doc("SI", "concat_ws('|',tipo,cast(qtde as double),cast(total as double))"), "5|5|50");
         EXPECT_EQ(doc("GS", "concat_ws('|',tipo,cast(qtde as double))"), "M|5");
         EXPECT_EQ(valor("select group_concat(cast(g.qtde as double) order by g.recno) from grademovimento g inner "
                           "join vendadet d on d.recno=g.id_vendadet where d.numero like 'GS-%'"),
                   "3,2");
         EXPECT_EQ(saldo("A"), "0");
         EXPECT_EQ(valor("select count(*) from venda where numero like 'GS-%' and tipo='M'"), "1");
       }},
      {"contada 4 de 6 e outra 6 de 6",
       [this] {
         produto("A", 10, "precocompra=3");
         capturada("A", celula("A", 6), 4);
         capturada("A", celula("A", 4), 4);
         linha("A", 8, 10, -2);
       },
       [this] {
         EXPECT_EQ(doc("SI", "concat_ws('|',cast(qtde as double),cast(precovenda as double))"), "2|10");
         EXPECT_EQ(doc("GS", "cast(qtde as double)"), "2");
         EXPECT_EQ(doc("GE", "qtde"), "");
       }},
      {"entrada a preço de compra, saída a preço de venda",
       [this] {
         produto("E", 1, "precocompra=3");
         produto("S", 9, "precocompra=3");
         linha("E", 5, 1, 4);
         linha("S", 2, 9, -7);
       },
       [this] {
         EXPECT_EQ(doc("EI", "concat_ws('|',tipo,codigo,cast(qtde as double),cast(precovenda as double),"
                              "cast(total as double))"),
                   "4|E|4|3|12");
         EXPECT_EQ(doc("SI", "concat_ws('|',codigo,cast(qtde as double),cast(total as double))"), "S|7|70");
         EXPECT_EQ(valor("select concat_ws('|',cliente,vendedor,operador,cast(total as double)) from venda where "
                           "numero like 'EI-%'"),
                   "AJUSTE DE ESTOQUE|KELVOR|Ana|12");
         EXPECT_EQ(saldo("E"), "5");
         EXPECT_EQ(saldo("S"), "2");
         EXPECT_EQ(valor("select contato from fornec where fantasia='AJUSTE DE ESTOQUE'"), "AJUSTE DE ESTOQUE");
       }},
  };
  for (Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    c.monta();
    const AvisoAjuste r = PostaAjuste(SessaoDoPrograma(), "LOJA");
    EXPECT_EQ(r.Texto, "Ana, Ajuste de Estoque Realizado com Sucesso, o saldo dos produtos foram ajustados !!!");
    c.confere();
    EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 0);
    EXPECT_EQ(valor("select count(*) from " + TabelaGradeAjuste(SessaoDoPrograma())), "0");
  }
}

// The captured cells of a product whose difference is 0 are neither reconciled
// nor dropped: they stay in the grid work table; those of a moved product go.
// The adjustment works in the session it is given: the list and the captured
// cells of its workstation, its user in the messages and as the documents'
// operator, its workstation on them, the log rows naming its user and company,
// whatever user, company and workstation the program holds now.
TEST_F(AjusteTest, AjusteSegueASessao) {
  produto("A", 5, "precocompra=3");
  capturada("A", celula("A", 5), 8);
  const SessaoPrograma sessao = SessaoDoPrograma();
  ProgramaAoContrario contrario;
  EXPECT_EQ(SemEmpresaAjuste(sessao, "").Texto, "Ana, você tem que definir qual a empresa que quer fazer ajuste !!!");
  EXPECT_EQ(ProdutoPorCodigoAjuste(sessao, "ZZ", "LOJA").Aviso.Texto,
            "Ana código do produto não existe para Empresa [LOJA] !!!");
  LinhaAjuste a;
  a.Codigo = "A";
  a.Descricao = "Produto A";
  a.SaldoAtual = 5;
  a.SaldoDesejado = 8;
  ASSERT_TRUE(GravaLinhaAjuste(sessao, a, "LOJA").Gravada);
  ASSERT_EQ(LinhasAjuste(sessao).size(), 1);
  EXPECT_EQ(EmpresaAjuste(sessao), "LOJA");
  EXPECT_EQ(PostaAjuste(sessao, "LOJA").Texto, SucessoAjusteTexto("Ana"));
  EXPECT_EQ(linhas("select concat_ws('|',tipo,coalesce(operador,''),maquina) from venda order by tipo"),
            (QStringList{"4|Ana|" + sessao.Maquina, "I||" + sessao.Maquina}));
  EXPECT_EQ(linhas("select concat_ws('|',tipo,cast(qtde as double),maquina) from vendadet order by tipo"),
            (QStringList{"4|3|" + sessao.Maquina, "I|3|" + sessao.Maquina}));
  EXPECT_EQ(saldo("A"), "8");
  const QString log = valor("select concat('lg', date_format(now(), '%m%Y'))");
  EXPECT_EQ(linhas("select distinct concat(usuario,'|',empresa) from " + log + " where operacao='Ajuste de estoque'"),
            QStringList{"Ana|LOJA"});
  EXPECT_TRUE(LinhasAjuste(sessao).isEmpty());
}

TEST_F(AjusteTest, PostagemGuardaAsCelulasDeProdutoSemDiferenca) {
  produto("A", 6);
  capturada("A", celula("A", 6), 4);
  linha("A", 6, 6, 0);
  produto("B", 5);
  capturada("B", celula("B", 5), 3);
  linha("B", 3, 5, -2);
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto,
            "Ana, Ajuste de Estoque Realizado com Sucesso, o saldo dos produtos foram ajustados !!!");
  EXPECT_EQ(doc("GS", "concat_ws('|',codigo,cast(qtde as double))"), "B|2");
  EXPECT_EQ(doc("GE", "codigo"), "");
  EXPECT_EQ(valor("select group_concat(concat_ws('|',codigo,cast(qtde as double))) from " +
                  TabelaGradeAjuste(SessaoDoPrograma())),
            "A|4");
}

// Products another workstation deleted after the capture, one to enter and one
// to leave: the posting is refused naming both, nothing written and the list
// kept, where their document lines were written with no balance moved and the
// adjustment told a success.
TEST_F(AjusteTest, PostagemRecusaProdutoExcluidoDepoisDaCaptura) {
  produto("A", 5);
  produto("B", 5);
  produto("C", 5);
  linha("A", 8, 5, 3);
  linha("B", 7, 5, 2);
  linha("C", 4, 5, -1);
  p.executa("delete from estoque where codigo in ('B','C')");
  const QString contadores = contadoresInternos();
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto,
            "Ana, o ajuste de estoque não foi gravado, a lista continua como estava: os produtos [B, C] foram "
            "excluídos da empresa [LOJA] em outra estação depois da captura: retire-os da lista e grave de novo !!!");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(saldo("A"), "5");
  EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 3);
  EXPECT_EQ(contadoresInternos(), contadores);
}

// A captured cell that another workstation deleted before the posting (the
// product's grid made anew) refuses the adjustment naming the product, nothing
// stored, where its entry went to a cell no longer there.
TEST_F(AjusteTest, PostagemRecusaCelulaCapturadaExcluida) {
  produto("A", 0);
  const QString a1 = celula("A", 0);
  capturada("A", a1, 3);
  linha("A", 3, 0, 3);
  p.executa("delete from grade where recno=" + a1);
  const QString contadores = contadoresInternos();
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto,
            "Ana, o ajuste de estoque não foi gravado, a lista continua como estava: a grade dos produtos [A] foi "
            "refeita em outra estação depois da captura (uma célula capturada foi excluída): capture-os de novo e "
            "grave !!!");
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(saldo("A"), "0");
  EXPECT_EQ(contadoresInternos(), contadores);
}

// A product whose cells were captured (3 and 2) and whose count was then typed
// as zero: every cell ends at zero, none at -1 from being moved twice, once to
// zero and once from the same balance to what was captured.
TEST_F(AjusteTest, PostagemZeraAsCelulasCapturadasDeProdutoContadoZero) {
  produto("A", 5);
  const QString a1 = celula("A", 4), a2 = celula("A", 1);
  capturada("A", a1, 3);
  capturada("A", a2, 2);
  linha("A", 0, 5, -5);
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto, SucessoAjusteTexto("Ana"));
  EXPECT_EQ((QList<double>{SaldoGrade(a1), SaldoGrade(a2)}), (QList<double>{0, 0}));
  EXPECT_EQ(doc("GS", "concat_ws('|',codigo,cast(qtde as double))"), "A|5");
  EXPECT_EQ(doc("GE", "codigo"), "");
  EXPECT_EQ(saldo("A"), "0");
}

// A capture with a filter lists again a product the list already holds: its
// row never counted (desired 0, no difference) beside the row that counts it.
// The product's cells are reconciled once, by its count: a product counted 10
// keeps its captured cells (6 and 4), not emptied while its balance goes to 10;
// one counted zero, or listed twice and never counted, has its cells brought
// to zero once, not twice below it.
TEST_F(AjusteTest, PostagemDeProdutoListadoDuasVezes) {
  const struct {
    const char* Nome;
    double Desejado, Diferenca;  // the counted row (Vazia: a second captured row never counted)
    bool Capturadas;             // the cells of the count captured (6 and 4)
    const char* Celulas;         // the cells after the posting
    const char* Saldo;
  } casos[] = {
      {"contado 10", 10, 5, true, "6,4", "10"},
      {"contado zero", 0, -5, false, "0,0", "0"},
      {"nunca contado", 0, Vazia, false, "0,0", "5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    limpa();
    produto("A", 5);
    const QString a1 = celula("A", 3), a2 = celula("A", 2);
    if (c.Capturadas) {
      capturada("A", a1, 6);
      capturada("A", a2, 4);
    }
    linha("A", c.Desejado, 5, c.Diferenca);
    linha("A", 0, 5, Vazia);
    EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto, SucessoAjusteTexto("Ana"));
    EXPECT_EQ(QString(QString::number(SaldoGrade(a1)) + u',' + QString::number(SaldoGrade(a2))).toStdString(),
              c.Celulas);
    EXPECT_EQ(saldo("A"), c.Saldo);
  }
}

// The row of a product listed twice removed from the list: the captured cells,
// the product's, stay with the row that counts it (and are posted with it);
// removing its last row drops them.
TEST_F(AjusteTest, ExclusaoDeLinhaDeProdutoListadoDuasVezesGuardaAsCelulas) {
  produto("A", 5);
  const QString a1 = celula("A", 3), a2 = celula("A", 2);
  capturada("A", a1, 6);
  capturada("A", a2, 4);
  linha("A", 10, 5, 5);
  linha("A", 0, 5, Vazia);
  const auto celulas = [&] {
    return valor("select count(*) from " + TabelaGradeAjuste(SessaoDoPrograma()));
  };
  QList<LinhaAjuste> l = LinhasAjuste(SessaoDoPrograma());
  ASSERT_EQ(l.size(), 2);
  const LinhaAjuste repetida = l[0].TemDiferenca ? l[1] : l[0];
  ExcluiLinhaAjuste(SessaoDoPrograma(), repetida);
  EXPECT_EQ(celulas(), "2");
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto, SucessoAjusteTexto("Ana"));
  EXPECT_EQ(QString(QString::number(SaldoGrade(a1)) + u',' + QString::number(SaldoGrade(a2))).toStdString(), "6,4");
  // The product's last row removed takes its captured cells along.
  capturada("A", a1, 1);
  linha("A", 11, 10, 1);
  ExcluiLinhaAjuste(SessaoDoPrograma(), LinhasAjuste(SessaoDoPrograma()).value(0));
  EXPECT_EQ(celulas(), "0");
}

// A product listed twice and never counted, then scanned three times: the
// count goes to one of its rows and is posted once (5 down to 3), where both
// rows took it and the exit moved it twice (5 down to 1).
TEST_F(AjusteTest, LeituraDeProdutoListadoDuasVezesContaUmaVez) {
  produto("A", 5);
  linha("A", 0, 5, Vazia);
  linha("A", 0, 5, Vazia);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(LeCodigoAjuste(SessaoDoPrograma(), "A", "LOJA").Codigo, "A");
  EXPECT_EQ(naLista("select group_concat(concat_ws('|',cast(saldodesejado as double),coalesce(cast(saldodiferenca as "
                    "double),'-')) order by recno) from " +
                    TabelaAjuste(SessaoDoPrograma())),
            "3|-2,0|-");
  EXPECT_EQ(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto, SucessoAjusteTexto("Ana"));
  EXPECT_EQ(saldo("A"), "3");
}

// 12 sells one unit of a cell of a product counted as zero (cells of 3 and 2)
// and one of a captured cell (balance 6, counted 4) while a0 posts its
// adjustment: stored after a0 read its list, or being stored when a0's posting
// reaches the cells. The grid exit takes what the cells hold once 12's sale is
// in: they end at zero and at the count, none at -1.
TEST_F(AjusteTest, PostagemContaAVendaDaGradeDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  const auto venda = [](const QString& a1, const QString& g1) {
    QStringList sql;
    for (const auto& [celula, codigo] : {std::pair{a1, "A"}, std::pair{g1, "G"}})
      sql << "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero,maquina) "
             "values ('itbalcao','novo'," +
                 celula + ",'1',1,'" + codigo + "','LOJA','','12')";
    return sql;
  };
  for (const bool emGravacao : {false, true}) {
    SCOPED_TRACE(emGravacao ? "em gravação" : "gravada antes");
    limpa();
    produto("A", 5);
    const QString a1 = celula("A", 3), a2 = celula("A", 2);
    linha("A", 0, 5, -5);
    produto("G", 10);
    const QString g1 = celula("G", 6);
    capturada("G", g1, 4);
    linha("G", 8, 10, -2);
    AvisoAjuste r;
    if (emGravacao) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar(
          QStringList{"select recno from grade where recno in (" + a1 + "," + g1 + ") for update"} + venda(a1, g1),
          "from grade where recno", [&] { r = PostaAjuste(SessaoDoPrograma(), "LOJA"); }));
    } else {
      // Before the posting's first read of the cells, the list already read.
      AntesDoComando depoisDaLeitura([](const QString& Sql) { return Sql.contains("from grade where recno"); },
                                     [&] {
                                       for (const QString& s : venda(a1, g1)) e.B.executa(s);
                                     });
      r = PostaAjuste(SessaoDoPrograma(), "LOJA");
      EXPECT_TRUE(depoisDaLeitura.disparou());
    }
    EXPECT_EQ(r.Texto, SucessoAjusteTexto("Ana"));
    EXPECT_EQ(doc("GS", "concat_ws('|',codigo,cast(qtde as double))"), "A|4;G|1");
    EXPECT_EQ(doc("GE", "codigo"), "");
    EXPECT_EQ((QList<double>{SaldoGrade(a1), SaldoGrade(a2), SaldoGrade(g1)}), (QList<double>{0, 0, 4}));
  }
}

TEST_F(AjusteTest, PostagemQueFalhaNaoDeixaNada) {
  produto("E", 1, "precocompra=3");
  produto("S", 9);
  produto("Z", 5);
  celula("Z", 3);
  produto("G", 10);
  capturada("G", celula("G", 6), 4);
  capturada("G", celula("G", 1), 3);
  linha("E", 5, 1, 4);
  linha("S", 2, 9, -7);
  linha("Z", 0, 5, -5);
  linha("G", 9, 10, -1);
  const QStringList antes = retrato();
  // Count the statements of a posting that succeeds in a copy of the same state,
  // then fail each of them in turn.
  int total = 0;
  for (int falha = 1;; ++falha) {
    SCOPED_TRACE(falha);
    int visto = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++visto == falha ? 1146 : 0; });
    const AvisoAjuste r = PostaAjuste(SessaoDoPrograma(), "LOJA");
    kv::teste::defineFalhaLancamento({});
    // Posted: with every statement passing, or when only the emptying of the
    // list failed after the commit (told apart in the message).
    if (r.Texto.contains("Realizado com Sucesso")) {
      total = visto;
      EXPECT_EQ(r.Texto.contains("não pôde ser esvaziada"), visto >= falha);
      break;
    }
    EXPECT_TRUE(r.Texto.contains("não foi gravado")) << r.Texto.toStdString();
    EXPECT_EQ(retrato(), antes);
  }
  EXPECT_GT(total, 8);
  EXPECT_EQ(saldo("S"), "2");
  EXPECT_EQ(saldo("Z"), "0");
}

// ---------------------------------------------------------------------------
// Prices
// ---------------------------------------------------------------------------

TEST_F(AjusteTest, AjusteDePreco) {
  produto("A", 1, "codigofornecedor='FA'");
  produto("I", 1, "ativo='N',codigofornecedor='FI'");
  EXPECT_EQ(PegaPreco("I", "LOJA").Aviso.Texto,
            "produto [I] [Produto I] está inativo não pode ser alterado preço !!!");
  EXPECT_TRUE(PegaPreco("FI", "LOJA").Achou());  // by factory code: listed even inactive
  EXPECT_EQ(PegaPreco("??", "LOJA").Aviso.Texto, "Código não encontrado !!!");
  const ProdutoPreco a = PegaPreco("A", "LOJA");
  // The new price is read the Brazilian way, "12.50" as 12,50; what is no number
  // is refused naming the field, never reread ("12.50" once listed 1.250,00).
  const struct {
    const char* texto;
    const char* recusa;
  } recusados[] = {
      {"0,00", "o valor não pode ser menor ou igual a zero !!!"},
      {"", "o valor não pode ser menor ou igual a zero !!!"},
      {"-3", "o valor não pode ser menor ou igual a zero !!!"},
      {"1.2.50", "Ana, o campo [R$ Novo] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"},
      {"12,5O", "Ana, o campo [R$ Novo] não é um número válido !!!"},
      {"1e3", "Ana, o campo [R$ Novo] não aceita número em notação exponencial, digite todos os algarismos !!!"},
  };
  for (const auto& r : recusados) {
    const AvisoAjuste aviso = IncluiPrecoAjuste(SessaoDoPrograma(), a, r.texto, "LOJA");
    EXPECT_EQ(aviso.Texto, r.recusa) << r.texto;
    EXPECT_EQ(aviso.Foco, "EdPrecoNovo") << r.texto;
  }
  EXPECT_TRUE(LinhasAjustePreco(SessaoDoPrograma()).isEmpty());
  EXPECT_TRUE(IncluiPrecoAjuste(SessaoDoPrograma(), a, "12.50", "LOJA").Vazio());
  // Listed twice: the newest applies first.
  EXPECT_TRUE(IncluiPrecoAjuste(SessaoDoPrograma(), a, "1.234,00", "LOJA").Vazio());
  const QList<LinhaAjustePreco> l = LinhasAjustePreco(SessaoDoPrograma());
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(AlteraPrecoNovo(SessaoDoPrograma(), l[0].Recno, "0").Texto,
            "Ana, preço novo não pode ser menor ou igual a zero !!!");
  EXPECT_EQ(AlteraPrecoNovo(SessaoDoPrograma(), l[0].Recno, "1.2.5").Texto,
            "Ana, o campo [R$ Novo] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!");
  EXPECT_EQ(LinhasAjustePreco(SessaoDoPrograma())[0].PrecoNovo, Currency(1234));
  produto("C", 1, "precovenda=7");
  FiltroCapturaAjuste f;
  f.Descricao = "Produto C";
  EXPECT_EQ(CapturaAjustePreco(SessaoDoPrograma(), f, "LOJA"), 1);  // captured without a new price

  EXPECT_EQ(AplicaAjustePreco(SessaoDoPrograma()).Texto, "Ana, Alteraão de preço Realizado com Sucesso !!!");
  // Newest first: the capture, then 1.234,00, then 12.50 (12,50) decides.
  EXPECT_EQ(valor("select concat_ws('|',cast(precovenda as double),cast(precovendaantigo as double)) from estoque "
                  "where codigo='A'"),
            "12.5|1234");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where codigo='C'"), "7");
  const QStringList log = p.amb.log().filter("Ajuste de preço", Qt::CaseInsensitive);
  EXPECT_EQ(log.size(), 3);
  EXPECT_EQ(log.filter("valor novo [0,00]").size(), 1);
  EXPECT_EQ(LinhasAjustePreco(SessaoDoPrograma()).size(), 0);

  // A failure leaves prices, log and list as they were.
  EXPECT_TRUE(IncluiPrecoAjuste(SessaoDoPrograma(), PegaPreco("A", "LOJA"), "20", "LOJA").Vazio());
  kv::teste::defineFalhaLancamento([](const QString& s) { return s.contains("precovendaantigo") ? 1146 : 0; });
  EXPECT_TRUE(AplicaAjustePreco(SessaoDoPrograma()).Texto.contains("não foi gravada"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where codigo='A'"), "12.5");
  EXPECT_EQ(LinhasAjustePreco(SessaoDoPrograma()).size(), 1);
}

// A price changed at another workstation after the list captured it: the log's
// old value is the price the adjustment replaced (as precovendaantigo keeps),
// not the one captured.
TEST_F(AjusteTest, AjusteDePrecoRegistraOPrecoQueSubstituiu) {
  produto("A", 1, "precovenda=3");
  produto("B", 1, "precovenda=5");
  FiltroCapturaAjuste f;
  ASSERT_EQ(CapturaAjustePreco(SessaoDoPrograma(), f, "LOJA"), 2);
  const QList<LinhaAjustePreco> l = LinhasAjustePreco(SessaoDoPrograma());
  for (const LinhaAjustePreco& x : l)
    if (x.Codigo == "A") ASSERT_TRUE(AlteraPrecoNovo(SessaoDoPrograma(), x.Recno, "4").Vazio());
  p.executa("update estoque set precovenda=3.5 where codigo='A'");
  p.executa("update estoque set precovenda=6 where codigo='B'");
  EXPECT_EQ(AplicaAjustePreco(SessaoDoPrograma()).Texto, "Ana, Alteraão de preço Realizado com Sucesso !!!");
  EXPECT_EQ(valor("select group_concat(concat_ws('|',codigo,cast(precovenda as double),"
                  "cast(coalesce(precovendaantigo,0) as double)) order by codigo) from estoque"),
            "A|4|3.5,B|6|0");
  const QStringList log = p.amb.log().filter("Ajuste de preço", Qt::CaseInsensitive);
  EXPECT_EQ(log.filter("código [A]").filter("valor antigo [3,50]").filter("valor novo [4,00]").size(), 1)
      << log.join('\n').toStdString();
  EXPECT_EQ(log.filter("código [B]").filter("valor antigo [6,00]").size(), 1) << log.join('\n').toStdString();
}

// A product another workstation deleted after the list captured it takes no
// price and logs no change: the user is told which, never a plain success.
TEST_F(AjusteTest, AjusteDePrecoNomeiaProdutoExcluidoDepoisDaCaptura) {
  ASSERT_NO_FATAL_FAILURE(capturaAeBComPrecoNovo());
  p.executa("delete from estoque where codigo='B'");
  const AvisoAjuste a = AplicaAjustePreco(SessaoDoPrograma());
  EXPECT_EQ(a.Texto, "Ana, a alteração de preço foi gravada, menos a dos produtos [B], excluídos em outra estação "
                     "depois da captura: esses não tiveram o preço alterado !!!");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where codigo='A'"), "4");
  const QStringList log = p.amb.log().filter("Ajuste de preço", Qt::CaseInsensitive);
  EXPECT_EQ(log.filter("código [A]").size(), 1) << log.join('\n').toStdString();
  EXPECT_TRUE(log.filter("código [B]").isEmpty()) << log.join('\n').toStdString();
}

// Every captured product deleted after the capture: no price was written, and
// the user is told so, never that the change was recorded.
TEST_F(AjusteTest, AjusteDePrecoSemProdutoRestanteDizQueNadaFoiGravado) {
  ASSERT_NO_FATAL_FAILURE(capturaAeBComPrecoNovo());
  p.executa("delete from estoque where codigo in ('A','B')");
  const AvisoAjuste a = AplicaAjustePreco(SessaoDoPrograma());
  EXPECT_EQ(a.Texto, "Ana, nenhuma alteração de preço foi gravada: os produtos [B, A] foram excluídos em outra "
                     "estação depois da captura !!!");
  EXPECT_TRUE(p.amb.log().filter("Ajuste de preço", Qt::CaseInsensitive).isEmpty());
}

// The price list works in the session it is given: its workstation's list, its
// user in the messages, whatever user, workstation and company the program holds.
TEST_F(AjusteTest, AjusteDePrecoSegueASessao) {
  produto("A", 1, "precovenda=3");
  const SessaoPrograma sessao = SessaoDoPrograma();
  const QString tabela = TabelaAjustePreco(sessao);
  ProgramaAoContrario contrario;
  ASSERT_EQ(TabelaAjustePreco(sessao), tabela);
  EXPECT_TRUE(IncluiPrecoAjuste(sessao, PegaPreco("A", "LOJA"), "4", "LOJA").Vazio());
  EXPECT_EQ(naLista("select concat_ws('|',codigo,empresa,cast(preconovo as double)) from " + tabela), "A|LOJA|4");
  EXPECT_EQ(EmpresaAjustePreco(sessao), "LOJA");
  const QList<LinhaAjustePreco> l = LinhasAjustePreco(sessao);
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(AlteraPrecoNovo(sessao, l[0].Recno, "0").Texto, "Ana, preço novo não pode ser menor ou igual a zero !!!");
  FiltroCapturaAjuste f;
  f.Descricao = "Produto A";
  EXPECT_TRUE(PerguntaCapturaPreco(sessao, f, "LOJA").Texto.startsWith("Ana, deseja importar"));
  EXPECT_EQ(AplicaAjustePreco(sessao).Texto, "Ana, Alteraão de preço Realizado com Sucesso !!!");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where codigo='A'"), "4");
  EXPECT_TRUE(LinhasAjustePreco(sessao).isEmpty());
}

// ---------------------------------------------------------------------------
// Transfer
// ---------------------------------------------------------------------------

TEST_F(AjusteTest, TransferenciaEntreFiliais) {
  const auto par = [&](const QString& c, double so, double mo, double sd, double md, const QString& custo = "2") {
    produto(c, so, "minimo=" + QString::number(mo) + ",precocusto=" + custo + ",peso=1");
    if (!std::isnan(sd))
      p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) "
                               "values ('FILIAL','%1','Produto %1','UN',%2,%3,'Produto','S')")
                    .arg(c)
                    .arg(sd)
                    .arg(md));
  };
  par("ZERO", 0, 0, 0, 5);      // origin balance not above 0: left out
  par("CHEIO", 9, 0, 5, 5);     // destination at its minimum: left out
  par("AUSENTE", 9, 0, Vazia, 0);  // not in the destination: left out
  par("CORTA", 3, 0, 0, 10);    // suggestion 10 cut to 3
  par("BAIXO", 4, 6, 0, 2);     // origin below its minimum: "N"
  par("GRATIS", 5, 0, 1, 3, "0");  // cost 0: line total 0
  par("INATIVO", 5, 0, 0, 3);   // an inactive product: captured with "N"
  p.executa("update estoque set ativo='N' where codigo='INATIVO' and empresa='LOJA'");
  EXPECT_EQ(ValidaEmpresasCaptura(SessaoDoPrograma(), "LOJA", "LOJA").Texto,
            "Ana, Empresa Origem não pode ser igual a Destino !!!");
  FiltroTransferencia f;
  f.Origem = "LOJA";
  f.Destino = "FILIAL";
  EXPECT_EQ(CapturaTransferencia(f), 4);
  const QList<LinhaTransferencia> l = LinhasTransferencia("codigo");
  QStringList vistos;
  for (const LinhaTransferencia& t : l) vistos << t.Codigo + "|" + t.Transfere + "|" + QString::number(t.Sugestao);
  EXPECT_EQ(vistos, (QStringList{"BAIXO|N|2", "CORTA|S|3", "GRATIS|S|2", "INATIVO|N|3"}));
  EXPECT_EQ(PesoTransferencia(), 5);
  EXPECT_EQ(AlteraSugestao(SessaoDoPrograma(), l[1].Recno, 4).Texto,
            "Ana, o saldo sugerido não pode ser maior que o disponivel na Origem !!!");

  // A second workstation is refused while the first window is open.
  TZConnection outra;
  CopiaConexaoRede(&outra);
  TravaTransferencia primeira, segunda;
  EXPECT_TRUE(primeira.Toma(SessaoDoPrograma()).Vazio());
  EXPECT_TRUE(
      segunda.Toma(naConexao(&outra)).Texto.startsWith("Ana, a transferência de produtos já está sendo preparada"));
  primeira.Libera();
  EXPECT_TRUE(segunda.Toma(naConexao(&outra)).Vazio());
  segunda.Libera();
  outra.Disconnect();

  // An injected failure leaves nothing.
  const QString antes = valor("select group_concat(concat_ws('|',empresa,codigo,saldo) order by empresa,codigo) from "
                              "estoque");
  kv::teste::defineFalhaLancamento([](const QString& s) { return s.contains("insert into vendadet") ? 1146 : 0; });
  EXPECT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL").Texto.contains("não foi gravada"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from transfere"), "4");
  EXPECT_EQ(valor("select group_concat(concat_ws('|',empresa,codigo,saldo) order by empresa,codigo) from estoque"),
            antes);

  // A destination typed over the captured one that no company holds moves nothing.
  for (const char* destino : {"FILIAL 2", ""}) {
    EXPECT_EQ(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", destino).Texto,
              QString("Ana, empresa destino [") + destino + "] não está cadastrada, escolha uma da lista !!!");
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(valor("select group_concat(concat_ws('|',empresa,codigo,saldo) order by empresa,codigo) from estoque"),
              antes);
  }

  QStringList numeros;
  EXPECT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL", &numeros)
                  .Texto.contains("Transferência efetivada com Sucesso"));
  ASSERT_EQ(numeros.size(), 2);
  EXPECT_EQ(valor("select placa from venda where numero='" + numeros[0] + "'"), numeros[1]);
  EXPECT_EQ(valor("select placa from venda where numero='" + numeros[1] + "'"), numeros[0]);
  EXPECT_EQ(valor("select cast(total as double) from venda where numero='" + numeros[1] + "'"), "6");
  EXPECT_EQ(saldo("CORTA"), "0");
  EXPECT_EQ(saldo("CORTA", "FILIAL"), "3");
  EXPECT_EQ(saldo("GRATIS", "FILIAL"), "3");
  EXPECT_EQ(saldo("BAIXO", "FILIAL"), "0");
  EXPECT_EQ(saldo("INATIVO", "FILIAL"), "0");
  EXPECT_EQ(valor("select count(*) from transfere"), "0");
  EXPECT_EQ(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL").Texto,
            "Ana, não existe nada a ser transferido para [FILIAL] !!!");
}

// A captured product another workstation deleted since, from the origin or
// the destination: the transfer is refused naming it and the company, nothing
// written and the list kept, where its lines were written with no balance moved
// and the transfer told a success.
TEST_F(AjusteTest, TransferenciaRecusaProdutoExcluidoDepoisDaCaptura) {
  for (const QString empresa : {"LOJA", "FILIAL"}) {
    SCOPED_TRACE(empresa.toStdString());
    limpa();
    capturaUmaLinha("A", 5, "minimo=0,precocusto=2", 3);
    p.executa("delete from estoque where codigo='A' and empresa='" + empresa + "'");
    const QString antes = contadoresInternos();
    EXPECT_EQ(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL").Texto,
              "Ana, a transferência não foi gravada: os produtos [A] foram excluídos da empresa [" + empresa +
                  "] em outra estação depois da captura: retire-os da lista e grave de novo !!!");
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    EXPECT_EQ(valor("select count(*) from transfere"), "1");
    EXPECT_EQ(valor("select concat(saldo+0e0) from estoque where codigo='A'"), empresa == "LOJA" ? "0" : "5");
    EXPECT_EQ(contadoresInternos(), antes);
  }
}

// "12" sells from the origin after a0 captured the list and checked its
// suggestion: stored before a0's posting, or being stored while the posting
// reaches the product's row. The transfer reads the origin's balance again on
// the held row and is refused naming the product and what is left, nothing
// written and the list kept, where it took the origin below zero (5 captured,
// 4 sold, 3 transferred: -2) and sent the destination goods no longer there.
// A line in boxes counts the units its boxes hold.
TEST_F(AjusteTest, TransferenciaRecusaSaldoQueOutraEstacaoVendeuDepoisDaCaptura) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* Caso;
    double Saldo, Vendido, Sugestao, Caixa;  // Caixa: units one box holds (0: no box)
    QString Texto;                          // empty: stored
  } casos[] = {
      {"unidades", 5, 4, 3, 0,
       "Ana, a transferência não foi gravada: saldo insuficiente do produto [A Produto A]: Disponível [ 1 ] "
       "Solicitado [ 3 ] !!!"},
      {"caixas", 30, 10, 2, 12,
       "Ana, a transferência não foi gravada: saldo insuficiente do produto [A Produto A]: Disponível [ 20 ] "
       "Solicitado [ 24 ] !!!"},
      {"o que sobra basta", 5, 2, 3, 0, {}},
  };
  for (const auto& c : casos) {
    for (const bool emGravacao : {false, true}) {
      SCOPED_TRACE(std::string(c.Caso) + (emGravacao ? ", em gravação" : ", gravada antes"));
      limpa();
      const qint64 recno = capturaUmaLinha("A", c.Saldo, "minimo=0,precocusto=2", 50);
      ASSERT_TRUE(AlteraSugestao(SessaoDoPrograma(), recno, c.Sugestao).Vazio());
      if (c.Caixa > 0) ASSERT_TRUE(DefineUnidadeTransferencia(SessaoDoPrograma(), recno, "CX", c.Caixa).Vazio());
      const QString venda = "update estoque set saldo=saldo-" + QString::number(c.Vendido) +
                            " where codigo='A' and empresa='LOJA'";
      const QString antes = contadoresInternos();
      AvisoAjuste r;
      EXPECT_TRUE(e.B.antesOuSegurando({venda}, emGravacao, "from estoque",
                                       [&] { r = EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL"); }));
      const double restante = c.Saldo - c.Vendido;
      const double unidades = c.Sugestao * (c.Caixa > 0 ? c.Caixa : 1);
      if (!c.Texto.isEmpty()) {
        EXPECT_EQ(r.Texto, c.Texto);
        EXPECT_EQ(valor("select count(*) from venda"), "0");
        EXPECT_EQ(valor("select count(*) from vendadet"), "0");
        EXPECT_EQ(valor("select count(*) from transfere"), "1");
        EXPECT_EQ(saldo("A"), QString::number(restante));
        EXPECT_EQ(saldo("A", "FILIAL"), "0");
        EXPECT_EQ(contadoresInternos(), antes);
      } else {
        EXPECT_TRUE(r.Texto.contains("Transferência efetivada com Sucesso")) << r.Texto.toStdString();
        EXPECT_EQ(saldo("A"), QString::number(restante - unidades));
        EXPECT_EQ(saldo("A", "FILIAL"), QString::number(unidades));
      }
    }
  }
}

// Numbering per company, and the company whose documents are drawn has no row
// in the companies' table: the adjustment and the transfer are refused naming
// why, told once the posting is undone (no window while it holds the
// products), nothing written, the list kept and every counter as it was.
TEST_F(AjusteTest, SemNumeroDaEmpresaRecusaDepoisDoLancamento) {
  GuardaGlobal multi{NumeracaoMultiEmpresa, true};
  MensagemNoLancamento mensagens;
  const struct {
    const char* Caso;
    const char* SemEmpresa;   // the company taken out of the companies' table
    QString Texto;            // what the user is told
  } casos[] = {
      {"ajuste", "LOJA",
       "Ana, o ajuste de estoque não foi gravado, a lista continua como estava: não foi possível numerar os "
       "documentos: empresa [LOJA] não encontrada na tabela de empresas"},
      {"transferência", "LOJA",
       "Ana, a transferência não foi gravada: não foi possível numerar os documentos: empresa [LOJA] não "
       "encontrada na tabela de empresas"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    limpa();
    const bool ajuste = QByteArray(c.Caso) == "ajuste";
    if (ajuste) {
      produto("A", 5);
      produto("B", 5);
      linha("A", 8, 5, 3);
      linha("B", 4, 5, -1);
    } else {
      capturaUmaLinha("A", 5, "minimo=0,precocusto=2", 3);
    }
    p.executa(QString("delete from empresa where descricao='%1'").arg(c.SemEmpresa));
    const QString contadores = contadoresInternos();
    p.roteiro.limpa();
    mensagens.limpa();
    const AvisoAjuste r = ajuste ? PostaAjuste(SessaoDoPrograma(), "LOJA")
                                 : EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL");
    EXPECT_EQ(r.Texto, c.Texto);
    EXPECT_FALSE(mensagens.algumAberto()) << p.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    EXPECT_EQ(saldo("A"), "5");
    EXPECT_EQ(contadoresInternos(), contadores);
    if (ajuste) EXPECT_EQ(LinhasAjuste(SessaoDoPrograma()).size(), 2);
    else EXPECT_EQ(valor("select count(*) from transfere"), "1");
  }
}

// A transfer of a product whose sheet takes flour, while "12" (a till paying
// a sale of bread) holds the flour's row: the transfer checks the flour
// without waiting for it and is stored, where it waited holding the bread of
// both companies (that till's next step) and the two locked each other out.
TEST_F(AjusteTest, TransferenciaNaoEsperaPelaMateriaPrimaQueUmCaixaBaixa) {
  capturaUmaLinha("PAO", 5, "minimo=0,precocusto=2", 3);
  produto("FARINHA", 10);
  p.executa("delete from kitprima");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','PAO','FARINHA',0.5)");
  const QString farinha = valor("select recno from estoque where codigo='FARINHA' and empresa='LOJA'");
  DuasEstacoes e(p.amb);
  QString aviso;
  EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava(
      {"update estoque set saldo=saldo-0.5 where recno=" + farinha}, "from estoque where empresa=",
      [&] { aviso = EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL").Texto; }));
  EXPECT_TRUE(aviso.contains("Transferência efetivada com Sucesso")) << aviso.toStdString();
  EXPECT_EQ(saldo("PAO", "FILIAL"), "3");
  EXPECT_EQ(saldo("FARINHA"), "9.5");
}

// The transfer works in the session it is given: its refusals and its lock's
// notice begin with the session's user, its documents name the session's user
// and workstation, whatever the program holds now.
TEST_F(AjusteTest, TransferenciaSegueASessao) {
  const qint64 recno = capturaUmaLinha("A", 5, "minimo=0,precocusto=2", 3);
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Maquina = "07";
  ProgramaAoContrario contrario;
  EXPECT_EQ(ValidaEmpresasCaptura(sessao, "LOJA", "").Texto, "Ana, defina a Empresa Destino para capturar !!!");
  EXPECT_EQ(AlteraSugestao(sessao, recno, 9).Texto,
            "Ana, o saldo sugerido não pode ser maior que o disponivel na Origem !!!");
  EXPECT_EQ(DefineUnidadeTransferencia(sessao, recno, "CX", 12).Texto,
            "Ana, o saldo sugerido não pode ser maior que o disponivel na Origem !!!");
  TZConnection outra;
  CopiaConexaoRede(&outra);
  SessaoPrograma daOutra = sessao;
  daOutra.Rede = &outra;
  TravaTransferencia primeira, segunda;
  EXPECT_TRUE(primeira.Toma(sessao).Vazio());
  EXPECT_TRUE(segunda.Toma(daOutra).Texto.startsWith("Ana, a transferência de produtos já está sendo preparada"));
  primeira.Libera();
  outra.Disconnect();
  QStringList numeros;
  EXPECT_TRUE(EfetivaTransferencia(sessao, "LOJA", "FILIAL", &numeros)
                  .Texto.startsWith("Ana, Transferência efetivada com Sucesso"));
  ASSERT_EQ(numeros.size(), 2);
  for (const QString& n : numeros) EXPECT_TRUE(n.endsWith("/07")) << n.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',tipo,operador,maquina) from venda order by tipo"),
            (QStringList{"4|Ana|07", "5|Ana|07"}));
  EXPECT_EQ(linhas("select concat_ws('|',tipo,maquina) from vendadet order by tipo"), (QStringList{"4|07", "5|07"}));
  EXPECT_EQ(EfetivaTransferencia(sessao, "LOJA", "FILIAL").Texto,
            "Ana, não existe nada a ser transferido para [FILIAL] !!!");
}

// A fractional suggestion of half boxes (related quantity 0,5): the items carry
// the fractions, each company's stock moves by the units they hold, and they
// cost what those units cost.
TEST_F(AjusteTest, TransferenciaEntreFiliaisDeUnidadeFracionada) {
  const qint64 recno = capturaUmaLinha("MEIA", 5.5, "minimo=0,precocusto=2.25,peso=1", 2.5);
  EXPECT_TRUE(AlteraSugestao(SessaoDoPrograma(), recno, 1.5).Vazio());
  DefineUnidadeTransferencia(SessaoDoPrograma(), recno, "CX", 0.5);
  QStringList numeros;
  ASSERT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL", &numeros)
                  .Texto.contains("Transferência efetivada com Sucesso"));
  EXPECT_EQ(linhas("select concat_ws('|',empresa,tipo,cast(qtde as double),cast(qtderelacionada as double),"
                   "cast(precovenda as double),cast(total as double)) from vendadet order by recno"),
            (QStringList{"FILIAL|4|1.5|0.5|1.125|1.6875", "LOJA|5|1.5|0.5|1.125|1.6875"}));
  EXPECT_EQ(saldo("MEIA", "FILIAL"), "0.75");
  EXPECT_EQ(saldo("MEIA"), "4.75");
}

// A row in boxes of 12 is checked, weighed and valued by the units the boxes
// hold: 30 units suggested cannot become 30 boxes, 3 boxes (36) are more than
// the origin's 30, and 2 boxes move 24 units at the units' cost.
// The listing of a transfer prints the cost and the line totals the documents
// are written with: a cost of more than two places is not cut (1,239 is no 1,23).
TEST_F(AjusteTest, ListagemDaTransferenciaPeloValorQueOsDocumentosLevam) {
  const struct {
    const char* Custo;
    double Minimo;    // the destination's minimum: the suggestion
    double Caixa;     // units a box holds; 0: the product's unit
    const char* Linha;  // printed cost of the line's unit and line total
  } casos[] = {{"1.239", 10, 0, "1.239|12.39"}, {"0.0149", 100, 0, "0.0149|1.49"}, {"2.005", 2, 12, "24.06|48.12"}};
  for (const auto& k : casos) {
    p.executa("delete from estoque");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    const qint64 recno = capturaUmaLinha("Q", 500, QString("minimo=0,precocusto=") + k.Custo, k.Minimo);
    if (k.Caixa > 0) ASSERT_TRUE(DefineUnidadeTransferencia(SessaoDoPrograma(), recno, "CX", k.Caixa).Vazio());
    const RelatorioAjuste r = ListagemTransferencia("LOJA", "FILIAL", "R$");
    const QString impresso = valor("select concat_ws('|',cast(round(precocusto,4) as double),cast(round(" +
                                   r.CampoSoma + ",2) as double)) from (" + r.Sql + ") l where transfere='S'");
    EXPECT_EQ(impresso, QString::fromUtf8(k.Linha)) << k.Custo;
    QStringList numeros;
    ASSERT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL", &numeros)
                    .Texto.contains("Transferência efetivada com Sucesso"));
    EXPECT_EQ(valor("select cast(round(total,2) as double) from venda where numero='" + numeros.value(1) + "'"),
              impresso.section('|', 1))
        << k.Custo;
  }
}

TEST_F(AjusteTest, TransferenciaEmCaixasPelasUnidadesQueElasTem) {
  const qint64 recno = capturaUmaLinha("CAIXA", 30, "minimo=0,precocusto=2,peso=0.5", 50);
  const QString acima = "Ana, o saldo sugerido não pode ser maior que o disponivel na Origem !!!";
  EXPECT_EQ(DefineUnidadeTransferencia(SessaoDoPrograma(), recno, "CX", 12).Texto, acima);
  EXPECT_EQ(valor("select concat_ws('|',unidade,coalesce(qtderelacionada,''),cast(sugestao as double)) from transfere"),
            "UN||30");
  EXPECT_TRUE(AlteraSugestao(SessaoDoPrograma(), recno, 2).Vazio());
  EXPECT_TRUE(DefineUnidadeTransferencia(SessaoDoPrograma(), recno, "CX", 12).Vazio());
  EXPECT_EQ(AlteraSugestao(SessaoDoPrograma(), recno, 3).Texto, acima);
  EXPECT_EQ(PesoTransferencia(), 12);
  QStringList numeros;
  ASSERT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL", &numeros)
                  .Texto.contains("Transferência efetivada com Sucesso"));
  EXPECT_EQ(linhas("select concat_ws('|',empresa,cast(qtde as double),cast(precovenda as double),"
                   "cast(total as double)) from vendadet order by recno"),
            (QStringList{"FILIAL|2|24|48", "LOJA|2|24|48"}));
  EXPECT_EQ(valor("select cast(total as double) from venda where numero='" + numeros[1] + "'"), "48");
  EXPECT_EQ(saldo("CAIXA", "FILIAL"), "24");
  EXPECT_EQ(saldo("CAIXA"), "6");
}

// ---------------------------------------------------------------------------
// Outside checks
// ---------------------------------------------------------------------------

TEST_F(AjusteTest, RecontagemConfirmaAjusteTransferenciaEDescarte) {
  // Balances made by movements only: a purchase of 20 of A and 9 of G, a
  // reservation of 3 of A that expires.
  GuardaGlobal dias{DiasReservaCancelar};
  produto("A", 17, "reservado=3,minimo=0,precocusto=1");
  produto("G", 9);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) values "
            "('FILIAL','A','Produto A','UN',0,4,'Produto','S')");
  p.executa("insert into venda (numero,empresa,tipo,data) values ('CP-1','LOJA','2','2026-01-10')");
  p.executa("insert into vendadet (numero,empresa,tipo,codigo,qtde,data,unidade) values ('CP-1','LOJA','2','A',20,"
            "'2026-01-10','UN'),('CP-1','LOJA','2','G',9,'2026-01-10','UN')");
  p.executa("insert into venda (numero,empresa,tipo,data,pedidofim) values ('RV-1','LOJA','H','2026-01-10',"
            "curdate() - interval 1 day)");
  p.executa("insert into vendadet (numero,empresa,tipo,codigo,qtde,data,unidade) values ('RV-1','LOJA','H','A',3,"
            "'2026-01-10','UN')");
  const QString c1 = celula("G", 0), c2 = celula("G", 0);
  p.executa("insert into grademovimento (id_grade,tipo,qtde,codigo,empresa,id_vendadet) values (" + c1 +
            ",'2',5,'G','LOJA','CP'),(" + c2 + ",'2',4,'G','LOJA','CP')");
  // Count: A 15 (2 short), G 7 with its cells counted 6 and 1.
  linha("A", 15, 17, -2);
  linha("G", 7, 9, -2);
  capturada("G", c1, 6);
  capturada("G", c2, 1);
  ASSERT_TRUE(PostaAjuste(SessaoDoPrograma(), "LOJA").Texto.contains("Sucesso"));
  FiltroTransferencia f;
  f.Origem = "LOJA";
  f.Destino = "FILIAL";
  ASSERT_EQ(CapturaTransferencia(f), 1);
  ASSERT_TRUE(EfetivaTransferencia(SessaoDoPrograma(), "LOJA", "FILIAL").Texto.contains("Sucesso"));
  DiasReservaCancelar = 1;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  const QStringList antes = linhas("select concat_ws('|',empresa,codigo,cast(saldo as double)) from estoque order by "
                                   "empresa,codigo");
  EXPECT_EQ(antes, (QStringList{"FILIAL|A|4", "LOJA|A|14", "LOJA|G|7"}));
  for (const QString& l : antes)
    RecontaProduto(SessaoDoPrograma(), l.section('|', 1, 1), l.section('|', 0, 0), false, false);
  EXPECT_EQ(linhas("select concat_ws('|',empresa,codigo,cast(saldo as double)) from estoque order by empresa,codigo"),
            antes);
  EXPECT_EQ(SaldoGrade(c1), 6);
  EXPECT_EQ(SaldoGrade(c2), 1);
}

TEST_F(AjusteTest, TabelasEColunasExistem) {
  const QStringList colunas{
      "estoque.saldo",         "estoque.reservado",        "estoque.reservadotmp",    "estoque.customedio",
      "estoque.precocusto",    "estoque.precocustoantigo", "estoque.atualizado",      "estoque.dificmscusto",
      "estoque.precovendaantigo", "estoque.minimo",        "estoque.peso",            "venda.pedidofim",
      "venda.placa",           "venda.frete",              "venda.importacao",        "vendadet.qtderelacionada",
      "vendadet.pisppis",      "vendadet.cofpcofins",      "vendadet.valorfrete",     "vendadet.valorimportacao",
      "vendadet.mva",          "vendadet.vlipi",           "dethst.valorfrete",       "movihst.descontototal",
      "osdethst.qtde",         "oshst.maquina",            "grademovimento.id_vendadet", "grade.codigofornecedor",
      "danfe.autorizacao",     "icatividade.programada",   "configgeral.ajusteqtdecomprimento",
      "transfere.qtderelacionada", "fornec.contato",       "estoquereferencia.id_estoque"};
  for (const QString& c : colunas)
    EXPECT_EQ(valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='" + c.section('.', 0, 0) + "' and column_name='" + c.section('.', 1) + "'"),
              "1")
        << c.toStdString();
  EXPECT_EQ(
      naLista("select count(*) from information_schema.columns where table_schema=database() and table_name='" +
              TabelaAjuste(SessaoDoPrograma()) + "' and column_name in ('saldodesejado','saldodiferenca','valor')"),
      "3");
}

}  // namespace
}  // namespace kvtest
