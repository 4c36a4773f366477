// The TXT import against a whole schema: each file into its table through the
// layouts of migratxt, as a table of cases, and the window as the utilities
// menu opens it, driven by keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "app/FrMenuUtil.h"
#include "app/FrameTransparent.h"
#include "app/tests/MenuPrincipalTeste.h"
#include "app/core/FrmVariaveis.h"
#include "maintenance/ImportaTxtRegras.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "maintenance/gui/Autor.h"
#include "platform/KvArquivos.h"
#include "platform/KvWindows1252.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::importatxt;
using namespace kv::teste;

namespace {

// Code in 1-4, description in 5-34, price in 35-44; a line of "*" is a note.
QString layoutEstoque() {
  return QStringLiteral("descartar[*]\n") + EntradaCampo(QStringLiteral("codigo"), 1, 4) + u'\n' +
         EntradaCampo(QStringLiteral("descricao"), 5, 30) + u'\n' + EntradaCampo(QStringLiteral("precovenda"), 35, 10);
}
// Trade name in 1-20, name in 21-40, birth date in 41-50, birthday (5
// characters in the table) in 51-60.
QString layoutCliente() {
  return EntradaCampo(QStringLiteral("fantasia"), 1, 20) + u'\n' + EntradaCampo(QStringLiteral("nome"), 21, 20) +
         u'\n' + EntradaCampo(QStringLiteral("nascimento"), 41, 10) + u'\n' +
         EntradaCampo(QStringLiteral("aniversario"), 51, 10);
}

QString linhaTxt(std::initializer_list<std::pair<QString, int>> Campos) {
  QString l;
  for (const auto& [t, n] : Campos) l += t.leftJustified(n, u' ', true);
  return l;
}

class ImportaTxtTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from migratxt");
    p_.executa(QStringLiteral("insert into migratxt (estoque, cliente) values ('%1','%2')")
                   .arg(layoutEstoque(), layoutCliente()));
    QDir().mkpath(kv::pastaPrograma() + QStringLiteral("/txt"));
  }
  void TearDown() override { QDir(kv::pastaPrograma() + QStringLiteral("/txt")).removeRecursively(); }
  void escreve(const QString& Nome, const QByteArray& Bytes) {
    QFile f(kv::pastaPrograma() + QStringLiteral("/txt/") + Nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  ExecucaoTxt importa(const QStringList& Marcados) {
    return ImportaMarcados(p_.rede(), Marcados, kv::pastaPrograma());
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(ImportaTxtTest, ProdutosChaveComZerosAtualizaEmQualquerEmpresaEAcrescentaNovos) {
  p_.executa("delete from estoque");
  p_.executa(kvtest::SqlSemRecalculoDeEstatisticas(QStringLiteral("estoque")));
  p_.executa("insert into estoque (codigo, descricao, empresa, precovenda) values ('0007','VELHO','FILIAL',1)");
  const QStringList linhas = {
      linhaTxt({{"   7", 4}, {"ARROZ 5KG", 30}, {"25,90", 10}}),
      QString(),  // a blank line is no record
      QStringLiteral("****** TOTAL DE PRODUTOS"),
      linhaTxt({{"  12", 4}, {"FEIJÃO", 30}, {"1.234,50", 10}}),
      linhaTxt({{"", 4}, {"SEM CÓDIGO", 30}, {"1", 10}}),
  };
  escreve(QStringLiteral("estoque.txt"), linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
  const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
  EXPECT_TRUE(r.Erro.isEmpty()) << qPrintable(r.Erro);
  EXPECT_EQ(r.Lidos, 4);
  // The row of another company is updated; the new one gets the defaults; the
  // row without a key is removed at the end.
  EXPECT_EQ(p_.linhas("select concat_ws('|',codigo,descricao,empresa,precovenda) from estoque order by codigo"),
            (QStringList{"0007|ARROZ 5KG|FILIAL|25.9000", "0012|FEIJÃO|1234.5000"}));
  EXPECT_EQ(p_.valor("select concat_ws('|',tipoproduto,unidade,ativo) from estoque where codigo='0012'"),
            u"Produto|UND|S");
  // The imported table's statistics count its rows at once.
  EXPECT_EQ(p_.valor(kvtest::SqlLinhasNasEstatisticas(QStringLiteral("estoque"))), u"2/2");
}

// A file that names each product's company updates that company's row of the
// code, and adds the product to a company that lacks it.
TEST_F(ImportaTxtTest, ProdutoComEmpresaNoLayoutAtualizaODaPropriaEmpresa) {
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("empresa"), 45, 6)));
  p_.executa("delete from estoque");
  p_.executa("insert into estoque (codigo, descricao, empresa, precovenda) values ('0007','VELHO A','LOJA1',1),"
             "('0007','VELHO B','LOJA2',2)");
  const QStringList linhas = {
      linhaTxt({{"0007", 4}, {"ARROZ DA LOJA2", 30}, {"3,00", 10}, {"LOJA2", 6}}),
      linhaTxt({{"0007", 4}, {"ARROZ DA LOJA1", 30}, {"4,00", 10}, {"LOJA1", 6}}),
      linhaTxt({{"0007", 4}, {"ARROZ DA LOJA3", 30}, {"5,00", 10}, {"LOJA3", 6}}),
  };
  escreve(QStringLiteral("estoque.txt"), linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
  const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
  EXPECT_TRUE(r.Erro.isEmpty()) << qPrintable(r.Erro);
  EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,descricao,precovenda) from estoque order by empresa"),
            (QStringList{"LOJA1|ARROZ DA LOJA1|4.0000", "LOJA2|ARROZ DA LOJA2|3.0000", "LOJA3|ARROZ DA LOJA3|5.0000"}));
}

// Two lines of a product file on the same product (its code repeated, written
// with blanks or zeros, in the same company) refuse the file naming both lines,
// where the second overwrote the first product without a word; the same code in
// two companies is two products, and lines without a code (dropped at the end)
// are no product at all, however many there are.
TEST_F(ImportaTxtTest, CodigoDeProdutoRepetidoNoArquivoRecusaOArquivo) {
  const QString comEmpresa = layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("empresa"), 45, 6);
  const auto linha = [](const char* Codigo, const char* Descricao, const char* Empresa = "") {
    return linhaTxt({{Codigo, 4}, {Descricao, 30}, {"3,00", 10}, {Empresa, 6}});
  };
  const struct {
    const char* caso;
    QString layout;
    QStringList linhas;
    QString erro;
    QStringList gravados = {"0007|LOJA1|VELHO", "0012|LOJA1|FEIJÃO", "0012|LOJA2|FEIJÃO PRETO"};
  } casos[] = {
      {"o mesmo código duas vezes", layoutEstoque(),
       {linha("0012", "FEIJÃO"), linha("0013", "ARROZ"), linha("0012", "FEIJÃO PRETO")},
       "Linha 3 do arquivo estoque.txt recusada: o produto de código 0012 já veio na linha 1 do arquivo"},
      {"o código com brancos e com zeros", layoutEstoque(), {linha("  12", "FEIJÃO"), linha("0012", "FEIJÃO PRETO")},
       "Linha 2 do arquivo estoque.txt recusada: o produto de código 0012 já veio na linha 1 do arquivo"},
      {"o código de um produto gravado", layoutEstoque(), {linha("0007", "ARROZ"), linha("0007", "ARROZ 5KG")},
       "Linha 2 do arquivo estoque.txt recusada: o produto de código 0007 já veio na linha 1 do arquivo"},
      {"o mesmo código na mesma empresa", comEmpresa,
       {linha("0012", "FEIJÃO", "LOJA1"), linha("0012", "FEIJÃO PRETO", "LOJA1")},
       "Linha 2 do arquivo estoque.txt recusada: o produto de código 0012 já veio na linha 1 do arquivo"},
      {"o mesmo código em duas empresas", comEmpresa,
       {linha("0012", "FEIJÃO", "LOJA1"), linha("0012", "FEIJÃO PRETO", "LOJA2")}, ""},
      {"linhas sem código", layoutEstoque(),
       {linha("", "PRODUTOS DA LOJA"), linha("0012", "FEIJÃO"), linha("", "FIM DA LISTA")}, "",
       {"0007|LOJA1|VELHO", "0012|FEIJÃO"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa(QStringLiteral("update migratxt set estoque='%1'").arg(c.layout));
    p_.executa("delete from estoque");
    p_.executa("insert into estoque (codigo, descricao, empresa, precovenda) values ('0007','VELHO','LOJA1',1)");
    escreve(QStringLiteral("estoque.txt"), c.linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
    EXPECT_EQ(r.Erro, c.erro);
    const QStringList gravados =
        p_.linhas("select concat_ws('|',codigo,empresa,descricao) from estoque order by codigo,empresa");
    if (c.erro.isEmpty())
      EXPECT_EQ(gravados, c.gravados);
    else  // nothing of the file stays
      EXPECT_EQ(gravados, QStringList{"0007|LOJA1|VELHO"});
  }
}

// A product already sold or bought keeps its unit, as its register keeps it: a
// file giving it another refuses the file naming the line, where its counted
// quantities changed unit without a word; the same unit written otherwise, or
// a product never moved, takes the file's. None is left blank.
TEST_F(ImportaTxtTest, UnidadeDeProdutoJaMovimentadoNaoMudaPelaImportacao) {
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("unidade"), 45, 3)));
  const QString recusa = "Linha 1 do arquivo estoque.txt recusada: a unidade do produto 0007 não pode passar de [UND] "
                         "para [CX], pois já foram feitos lançamentos desse ítem na movimentação de estoque";
  const struct {
    const char* caso;
    QString venda;
    QString unidade;
    QString erro;
    QString gravada;
  } casos[] = {
      {"vendido na empresa", "insert into vendadet (empresa,codigo) values ('LOJA1','0007')", "CX", recusa, "UND"},
      {"baixado de outra empresa", "insert into vendadet (empresa,empresabaixa,codigo) values ('LOJA2','LOJA1','0007')",
       "CX", recusa, "UND"},
      {"vendido, a mesma unidade", "insert into vendadet (empresa,codigo) values ('LOJA1','0007')", "und", "", "und"},
      {"nunca movimentado", "", "CX", "", "CX"},
      {"vendido em outra empresa", "insert into vendadet (empresa,codigo) values ('LOJA2','0007')", "CX", "", "CX"},
      {"em branco", "", "", "Linha 1 do arquivo estoque.txt recusada: a unidade do produto 0007 não pode ficar em branco",
       "UND"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from estoque");
    p_.executa("delete from vendadet");
    p_.executa("insert into estoque (codigo,descricao,empresa,precovenda,unidade) values ('0007','VELHO','LOJA1',1,"
               "'UND')");
    if (!c.venda.isEmpty()) p_.executa(c.venda);
    escreve(QStringLiteral("estoque.txt"),
            linhaTxt({{"0007", 4}, {"ARROZ", 30}, {"3,00", 10}, {c.unidade, 3}}).toUtf8() + "\r\n");
    EXPECT_EQ(importa({QStringLiteral("Estoque")}).Erro, c.erro);
    EXPECT_EQ(p_.valor("select unidade from estoque where codigo='0007'"), c.gravada);
  }
}

// A product's kind from the file is one of the register's kinds: one written
// otherwise ("SERVICO", "materia prima") is stored as the kind it stands for, as
// the register stores it, and one that is none refuses the file naming the line,
// where it was stored as written and the till moved stock for "SERVICO" as for a
// product. A text beginning two kinds ("P") is none: it took the first, and a
// file's products became assets the till does not list. A blank kind is left as
// the file gives it.
TEST_F(ImportaTxtTest, TipoDoProdutoDoArquivoEUmDosTiposDoCadastro) {
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("tipoproduto"), 45, 15)));
  const struct {
    QString tipo, erro, gravado;
  } casos[] = {
      {"SERVICO", "", "Serviço"},
      {"materia prima", "", "Matéria Prima"},
      {"Locação", "", "Locação"},
      {"PROD", "", "Produto"},
      {"P", "Linha 1 do arquivo estoque.txt recusada: o tipo [P] do produto 0007 pode ser mais de um dos tipos do "
            "cadastro (Patrimônio, Produto): escreva o tipo inteiro",
       "Consumo"},
      {"co", "", "Consumo"},
      {"MERCADORIA", "Linha 1 do arquivo estoque.txt recusada: o tipo [MERCADORIA] do produto 0007 não é um dos tipos "
                     "do cadastro (Consumo, Locação, Matéria Prima, Patrimônio, Produto, Serviço)",
       "Consumo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo.toStdString());
    p_.executa("delete from estoque");
    p_.executa("insert into estoque (codigo,descricao,empresa,precovenda,unidade,tipoproduto) values "
               "('0007','VELHO','LOJA1',1,'UND','Consumo')");
    escreve(QStringLiteral("estoque.txt"),
            linhaTxt({{"0007", 4}, {"ARROZ", 30}, {"3,00", 10}, {c.tipo, 15}}).toUtf8() + "\r\n");
    EXPECT_EQ(importa({QStringLiteral("Estoque")}).Erro, c.erro);
    EXPECT_EQ(p_.valor("select tipoproduto from estoque where codigo='0007'"), c.gravado);
  }
}

// The till finds a product by its barcode: a file giving a product a barcode
// another product of its company already holds (its barcode, a grid cell, a
// related unit, a record above it in the file) is refused whole, naming the
// line; one held only in another company, or the product's own, is stored.
TEST_F(ImportaTxtTest, CodigoDeBarrasDeOutroProdutoDaEmpresaRecusaOArquivo) {
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("empresa"), 45, 6) + u'\n' +
                      EntradaCampo(QStringLiteral("codigofornecedor"), 51, 13)));
  const auto linha = [](const char* Codigo, const char* Empresa, const char* Barras) {
    return linhaTxt({{Codigo, 4}, {"ARROZ", 30}, {"3,00", 10}, {Empresa, 6}, {Barras, 13}});
  };
  const QString recusa = "Linha %1 do arquivo estoque.txt recusada: o código de barras 7891000100103 já é do produto ";
  const struct {
    const char* caso;
    QString antes;
    QStringList linhas;
    QString erro;
    QStringList gravados = {"0007|LOJA1|VELHO", "0012|LOJA1|FEIJÃO", "0012|LOJA2|FEIJÃO PRETO"};
  } casos[] = {
      {"código de barras de outro produto da empresa",
       "update estoque set codigofornecedor='7891000100103' where codigo='0009' and empresa='LOJA1'",
       {linha("0007", "LOJA1", "7891000100103")}, recusa.arg(1) + "0009 da empresa LOJA1"},
      {"grade de outro produto da empresa",
       "insert into grade (id_estoque,codigofornecedor) select recno,'7891000100103' from estoque where codigo='0009' "
       "and empresa='LOJA1'",
       {linha("0007", "LOJA1", "7891000100103")}, recusa.arg(1) + "0009 da empresa LOJA1"},
      {"unidade relacionada de outro produto da empresa",
       "insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda) select recno,'LOJA1',"
       "'CX',6,'7891000100103',5 from estoque where codigo='0009' and empresa='LOJA1'",
       {linha("0005", "LOJA1", "7891000100103")}, recusa.arg(1) + "0009 da empresa LOJA1"},
      {"duas linhas do arquivo na mesma empresa", "",
       {linha("0007", "LOJA1", "7891000100103"), linha("0008", "LOJA1", "7891000100103")},
       recusa.arg(2) + "0007 da empresa LOJA1"},
      {"de outra empresa", "update estoque set codigofornecedor='7891000100103' where codigo='0009' and empresa='LOJA2'",
       {linha("0007", "LOJA1", "7891000100103")}, ""},
      {"o do próprio produto", "update estoque set codigofornecedor='7891000100103' where codigo='0007' and empresa='LOJA1'",
       {linha("0007", "LOJA1", "7891000100103")}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from estoque");
    p_.executa("delete from grade");
    p_.executa("delete from estoqueunidade");
    p_.executa("insert into estoque (codigo, descricao, empresa, precovenda) values ('0007','VELHO','LOJA1',1),"
               "('0009','OUTRO','LOJA1',1),('0009','OUTRO','LOJA2',1)");
    if (!c.antes.isEmpty()) p_.executa(c.antes);
    const QStringList antes = p_.linhas("select concat_ws('|',codigo,empresa,descricao,coalesce(codigofornecedor,'')) "
                                        "from estoque order by codigo,empresa");
    escreve(QStringLiteral("estoque.txt"), c.linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
    EXPECT_EQ(r.Erro, c.erro);
    const QString gravado =
        p_.valor("select coalesce(codigofornecedor,'') from estoque where codigo='0007' and empresa='LOJA1'");
    if (c.erro.isEmpty())
      EXPECT_EQ(gravado, "7891000100103");
    else
      EXPECT_EQ(p_.linhas("select concat_ws('|',codigo,empresa,descricao,coalesce(codigofornecedor,'')) from estoque "
                          "order by codigo,empresa"),
                antes);
  }
}

// "12" storing a product of the company with the barcode, not yet committed,
// while the file gives it to another: the import waits for it and refuses the
// file, where a plain read let both products take it.
TEST_F(ImportaTxtTest, CodigoDeBarrasQueOutraEstacaoGravaRecusaOArquivo) {
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(layoutEstoque() + u'\n' + EntradaCampo(QStringLiteral("empresa"), 45, 6) + u'\n' +
                      EntradaCampo(QStringLiteral("codigofornecedor"), 51, 13)));
  p_.executa("delete from estoque");
  p_.executa("insert into estoque (codigo, descricao, empresa, precovenda) values ('0007','VELHO','LOJA1',1)");
  escreve(QStringLiteral("estoque.txt"),
          linhaTxt({{"0007", 4}, {"ARROZ", 30}, {"3,00", 10}, {"LOJA1", 6}, {"7891000100103", 13}}).toUtf8());
  kvtest::DuasEstacoes e(p_.amb);
  ExecucaoTxt r;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"insert into estoque (codigo,descricao,empresa,codigofornecedor) values ('0009','DO 12','LOJA1',"
       "'7891000100103')"},
      "7891000100103%for update", [&] { r = importa({QStringLiteral("Estoque")}); }));
  EXPECT_EQ(r.Erro, "Linha 1 do arquivo estoque.txt recusada: o código de barras 7891000100103 já é do produto 0009 "
                    "da empresa LOJA1");
  EXPECT_EQ(p_.valor("select coalesce(codigofornecedor,'') from estoque where codigo='0007'"), "");
}

TEST_F(ImportaTxtTest, PrecoQueNaoCabeOuArquivoIlegivelRecusaOArquivoInteiroNomeandoALinha) {
  p_.executa("delete from estoque");
  p_.executa("insert into estoque (codigo, descricao, precovenda) values ('0007','VELHO',1)");
  const QString bom = linhaTxt({{"   7", 4}, {"CAFÉ", 30}, {"25,90", 10}});
  struct Caso {
    const char* nome;
    QByteArray arquivo;
    const char* erro;
  } casos[] = {
      {"preço em expoente", (bom + u'\n' + linhaTxt({{"  12", 4}, {"X", 30}, {"1e308", 10}})).toUtf8(),
       "Linha 2 do arquivo estoque.txt recusada: o valor [1e308] do campo precovenda não aceita número em notação "
       "exponencial"},
      {"utf-8 com um byte ruim", bom.toUtf8() + "\n  14P\xC3O", "O arquivo [Estoque.txt] foi recusado: a linha 2"},
      {"nul na descrição", bom.toUtf8() + QByteArray("\n  15A\0B", 8), "O arquivo [Estoque.txt] foi recusado: a linha 2 tem um"},
      // Two files with their BOM each, joined: the second mark would become part
      // of line 2's code.
      {"dois arquivos com BOM juntos",
       "\xEF\xBB\xBF" + bom.toUtf8() + "\r\n\xEF\xBB\xBF" + linhaTxt({{"  42", 4}, {"CHÁ", 30}, {"3,00", 10}}).toUtf8(),
       "O arquivo [Estoque.txt] foi recusado: a linha 2 tem uma marca de início de texto (BOM, U+FEFF)"},
      // An invisible character before line 2's code would store "\u200B42".
      {"espaço de largura zero antes do código",
       (bom + u'\n' + QChar(0x200B) + linhaTxt({{"  42", 4}, {"CHÁ", 30}, {"3,00", 10}})).toUtf8(),
       "O arquivo [Estoque.txt] foi recusado: a linha 2, coluna 1, tem um caractere invisível (U+200B)"},
      // Inside the code, what shows as nothing beyond the format characters:
      // a second product that looks like "42".
      {"preenchimento coreano no código",
       (bom + u'\n' + linhaTxt({{QStringLiteral(" 4") + QChar(0x3164) + u'2', 4}, {"CHÁ", 30}, {"3,00", 10}})).toUtf8(),
       "O arquivo [Estoque.txt] foi recusado: a linha 2, coluna 3, tem um caractere invisível (U+3164)"},
      {"separador de linha no código",
       (bom + u'\n' + linhaTxt({{QStringLiteral(" 4") + QChar(0x2028) + u'2', 4}, {"CHÁ", 30}, {"3,00", 10}})).toUtf8(),
       "O arquivo [Estoque.txt] foi recusado: a linha 2, coluna 3, tem um caractere que separa linhas (U+2028)"},
  };
  for (const Caso& c : casos) {
    escreve(QStringLiteral("estoque.txt"), c.arquivo);
    const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
    EXPECT_TRUE(r.Erro.startsWith(QString::fromUtf8(c.erro))) << c.nome << ": " << qPrintable(r.Erro);
    EXPECT_EQ(p_.linhas("select concat_ws('|',codigo,descricao,precovenda) from estoque"),
              QStringList{u"0007|VELHO|1.0000"_qs})
        << c.nome;
  }
  // A file larger than any register (a disk image given that name) is refused
  // before it is read.
  {
    QFile f(kv::pastaPrograma() + QStringLiteral("/txt/estoque.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bom.toUtf8());
    ASSERT_TRUE(f.resize(TamanhoMaximoTxt + 1));
  }
  EXPECT_EQ(importa({QStringLiteral("Estoque")}).Erro,
            QStringLiteral("O arquivo [Estoque.txt] foi recusado: ele tem %1 bytes, mais do que a importação aceita "
                           "(até 128 MB), nada foi importado dele.")
                .arg(TamanhoMaximoTxt + 1));
  EXPECT_EQ(p_.linhas("select concat_ws('|',codigo,descricao,precovenda) from estoque"),
            QStringList{u"0007|VELHO|1.0000"_qs});
  // The same file with the price that fits goes in, its accents as typed.
  escreve(QStringLiteral("estoque.txt"), bom.toUtf8());
  EXPECT_TRUE(importa({QStringLiteral("Estoque")}).Erro.isEmpty());
  EXPECT_EQ(p_.valor("select concat_ws('|',descricao,precovenda) from estoque where codigo='0007'"),
            u"CAFÉ|25.9000");
}

// A price or a quantity beyond what its column holds refuses the file, naming the
// line and the field, and nothing of the file is written (the server once kept
// 999999999999,9999 without a word).
TEST_F(ImportaTxtTest, NumeroAlemDaColunaRecusaOArquivoSemCortarNada) {
  p_.executa("delete from estoque");
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(EntradaCampo(QStringLiteral("codigo"), 1, 4) + u'\n' +
                      EntradaCampo(QStringLiteral("precovenda"), 5, 20) + u'\n' +
                      EntradaCampo(QStringLiteral("saldo"), 25, 20)));
  const struct {
    const char *preco, *saldo, *campo;
  } casos[] = {{"9999999999999999", "1", "precovenda"}, {"1", "99999999999999999", "saldo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    escreve(QStringLiteral("estoque.txt"),
            (linhaTxt({{"  10", 4}, {"5,00", 20}, {"1", 20}}) + QStringLiteral("\r\n") +
             linhaTxt({{"  11", 4}, {QString::fromLatin1(c.preco), 20}, {QString::fromLatin1(c.saldo), 20}}) +
             QStringLiteral("\r\n"))
                .toUtf8());
    const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
    EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("Linha 2 do arquivo"))) << qPrintable(r.Erro);
    EXPECT_TRUE(r.Erro.contains(QLatin1String(c.campo))) << qPrintable(r.Erro);
    EXPECT_EQ(p_.valor("select count(*) from estoque"), u"0");
  }
}

// A field that is no number, or no date, in the form the layout gives refuses the
// file, naming the line and the field, and nothing of it is written (each once
// went in as 0, another number or another day); a lone decimal point is read as
// one, a point before three digits in a price is refused as either ("1.234" was
// 1234 while "1.2" was 1,2), and in a whole number it is the thousands mark.
TEST_F(ImportaTxtTest, NumeroOuDataQueNaoEDoCampoRecusaOArquivo) {
  p_.executa("delete from estoque");
  p_.executa("delete from cliente");
  p_.executa(QStringLiteral("update migratxt set estoque='%1'")
                 .arg(EntradaCampo(QStringLiteral("codigo"), 1, 4) + u'\n' +
                      EntradaCampo(QStringLiteral("precovenda"), 5, 10) + u'\n' +
                      EntradaCampo(QStringLiteral("validadedias"), 15, 6)));
  const struct {
    const char *arquivo, *preco, *dias, *nascimento, *campo;
  } casos[] = {
      {"estoque.txt", "R$ 10,00", "1", "", "[R$ 10,00] do campo precovenda"},
      {"estoque.txt", "12,34,56", "1", "", "[12,34,56] do campo precovenda"},
      {"estoque.txt", "1O,00", "1", "", "[1O,00] do campo precovenda"},
      // A point before three digits may be a thousands mark or a decimal point.
      {"estoque.txt", "1.234", "1", "", "[1.234] do campo precovenda é ambíguo"},
      {"estoque.txt", "-0.500", "1", "", "[-0.500] do campo precovenda é ambíguo"},
      {"estoque.txt", "1", "12,5", "", "[12,5] do campo validadedias"},
      {"estoque.txt", "1", "1O", "", "[1O] do campo validadedias"},
      {"cliente.txt", "", "", "31/02/2026", "[31/02/2026] do campo nascimento"},
      {"cliente.txt", "", "", "AMANHA", "[AMANHA] do campo nascimento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const bool estoque = c.arquivo == std::string_view("estoque.txt");
    const QString linha =
        estoque ? linhaTxt({{"  11", 4}, {QString::fromUtf8(c.preco), 10}, {QString::fromUtf8(c.dias), 6}})
                : linhaTxt({{"BETA", 20}, {"BETA LTDA", 20}, {QString::fromUtf8(c.nascimento), 10}});
    const QString bom = estoque ? linhaTxt({{"  10", 4}, {"5,00", 10}, {"30", 6}})
                                : linhaTxt({{"ALFA", 20}, {"ALFA LTDA", 20}, {"28/02/2026", 10}});
    escreve(QString::fromLatin1(c.arquivo), (bom + QStringLiteral("\r\n") + linha + QStringLiteral("\r\n")).toUtf8());
    const ExecucaoTxt r = importa({estoque ? QStringLiteral("Estoque") : QStringLiteral("Cliente")});
    EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("Linha 2 do arquivo %1 recusada: o valor ").arg(QLatin1String(c.arquivo))))
        << qPrintable(r.Erro);
    EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.campo))) << qPrintable(r.Erro);
    EXPECT_EQ(p_.valor(estoque ? "select count(*) from estoque" : "select count(*) from cliente"), u"0");
  }
  escreve(QStringLiteral("estoque.txt"), linhaTxt({{"  12", 4}, {"10.50", 10}, {"1.234", 6}}).toUtf8());
  const ExecucaoTxt r = importa({QStringLiteral("Estoque")});
  EXPECT_TRUE(r.Erro.isEmpty()) << qPrintable(r.Erro);
  EXPECT_EQ(p_.valor("select concat_ws('|',codigo,precovenda,validadedias) from estoque"), u"0012|10.5000|1234");
}

TEST_F(ImportaTxtTest, CasosDoArquivoDeClientes) {
  struct Caso {
    const char* Nome;
    QByteArray Arquivo;
    QStringList Esperado;  // fantasia|nome|tipocli|nascimento
    const char* Erro;      // "" when it imports
  };
  const QString ana = linhaTxt({{"ANA MODAS", 20}, {"ANA PAULA", 20}, {"03/04/1990", 10}});
  const QString jose = linhaTxt({{"JOSÉ BAR", 20}, {"JOSÉ DA SILVA", 20}, {"01/02/2003", 10}});
  const QString longo = linhaTxt({{"LONGO", 20}, {"X", 20}, {"01/01/2000", 10}, {"123456789", 10}});
  const Caso casos[] = {
      {"atualiza pelo nome fantasia e acrescenta",
       (ana + u'\n' + jose).toUtf8(),
       {"ANA MODAS|ANA PAULA|ANTIGO|1990-04-03", "JOSÉ BAR|JOSÉ DA SILVA|BOM|2003-02-01"},
       ""},
      {"Windows-1252", TextoWindows1252(jose), {"ANA MODAS|ANTES|ANTIGO|", "JOSÉ BAR|JOSÉ DA SILVA|BOM|2003-02-01"}, ""},
      {"linha recusada desfaz o arquivo",
       (jose + u'\n' + longo).toUtf8(),
       {"ANA MODAS|ANTES|ANTIGO|"},
       "Linha 2 do arquivo cliente.txt recusada"},
      // The second line on one customer would overwrite the first's data.
      {"o mesmo nome fantasia duas vezes",
       (jose + u'\n' + ana + u'\n' + linhaTxt({{"Ana Modas", 20}, {"ANA LÚCIA", 20}, {"05/06/1991", 10}})).toUtf8(),
       {"ANA MODAS|ANTES|ANTIGO|"},
       "Linha 3 do arquivo cliente.txt recusada: o cliente de nome fantasia Ana Modas já veio na linha 2 do arquivo"},
      {"um cliente novo duas vezes",
       (jose + u'\n' + jose).toUtf8(),
       {"ANA MODAS|ANTES|ANTIGO|"},
       "Linha 2 do arquivo cliente.txt recusada: o cliente de nome fantasia JOSÉ BAR já veio na linha 1 do arquivo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (fantasia, nome, tipocli) values ('ANA MODAS','ANTES','ANTIGO')");
    escreve(QStringLiteral("cliente.txt"), c.Arquivo);
    const ExecucaoTxt r = importa({QStringLiteral("Cliente")});
    if (*c.Erro) EXPECT_TRUE(r.Erro.startsWith(QString::fromUtf8(c.Erro))) << qPrintable(r.Erro);
    else EXPECT_TRUE(r.Erro.isEmpty()) << qPrintable(r.Erro);
    EXPECT_EQ(p_.linhas("select concat_ws('|',fantasia,nome,tipocli,ifnull(nascimento,'')) from cliente "
                        "order by fantasia"),
              c.Esperado);
  }
  // So with one supplier twice in the suppliers' file.
  p_.executa(QStringLiteral("update migratxt set fornecedor='%1'")
                 .arg(EntradaCampo(QStringLiteral("fantasia"), 1, 20) + u'\n' + EntradaCampo(QStringLiteral("nome"), 21, 20)));
  p_.executa("delete from fornec");
  escreve(QStringLiteral("fornecedor.txt"), (linhaTxt({{"ACME", 20}, {"ACME LTDA", 20}}) + u'\n' +
                                             linhaTxt({{"ACME", 20}, {"ACME COMERCIO", 20}}))
                                                .toUtf8());
  EXPECT_EQ(importa({QStringLiteral("Fornecedor")}).Erro,
            u"Linha 2 do arquivo fornecedor.txt recusada: o fornecedor de nome fantasia ACME já veio na linha 1 do "
            u"arquivo");
  EXPECT_EQ(p_.valor("select count(*) from fornec"), u"0");
}

// A customer's code is one customer's, as the register keeps it: a file that
// gives a code another customer holds (already registered, or an earlier line
// of the file) is refused whole; a customer keeps its own code.
TEST_F(ImportaTxtTest, CodigoDeOutroClienteRecusaOArquivo) {
  p_.executa(QStringLiteral("update migratxt set cliente='%1'")
                 .arg(EntradaCampo(QStringLiteral("fantasia"), 1, 20) + u'\n' + EntradaCampo(QStringLiteral("nome"), 21, 20) +
                      u'\n' + EntradaCampo(QStringLiteral("codigo"), 41, 6)));
  const auto linha = [](const char* Fantasia, const char* Codigo) {
    return linhaTxt({{QString::fromUtf8(Fantasia), 20}, {QStringLiteral("X"), 20}, {QLatin1String(Codigo), 6}});
  };
  const struct {
    const char* nome;
    QString arquivo;
    QStringList esperado;  // fantasia|codigo
    const char* erro;
  } casos[] = {
      {"código de um cliente cadastrado", linha("JOSÉ BAR", "100"), {"ANA MODAS|100"},
       "Linha 1 do arquivo cliente.txt recusada: o código 100 do cliente JOSÉ BAR já é do cliente ANA MODAS"},
      {"código de uma linha anterior", linha("JOSÉ BAR", "200") + u'\n' + linha("LUA CAFÉ", "200"), {"ANA MODAS|100"},
       "Linha 2 do arquivo cliente.txt recusada: o código 200 do cliente LUA CAFÉ já é do cliente JOSÉ BAR"},
      {"o próprio código e um novo", linha("ANA MODAS", "100") + u'\n' + linha("JOSÉ BAR", "101"),
       {"ANA MODAS|100", "JOSÉ BAR|101"}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (fantasia,nome,codigo) values ('ANA MODAS','ANA','100')");
    escreve(QStringLiteral("cliente.txt"), c.arquivo.toUtf8());
    EXPECT_EQ(importa({QStringLiteral("Cliente")}).Erro, QString::fromUtf8(c.erro));
    EXPECT_EQ(p_.linhas("select concat_ws('|',fantasia,codigo) from cliente order by fantasia"), c.esperado);
  }
}

// Workstation "12" registers, while "a0" imports, the record a later line of
// the file holds: the import finds it by its key and updates it instead of
// adding it a second time.
TEST_F(ImportaTxtTest, RegistroGravadoEmOutraEstacaoDuranteAImportacaoEAtualizado) {
  struct Caso {
    const char *Marcado, *Arquivo, *Tabela;
    QStringList Existentes;  // rows before the run (one between the keys, so the first line's lock leaves the second free)
    QString Linhas[2];
    const char *Em12, *Leitura;
    QStringList Esperado;
  } casos[] = {
      {"Estoque", "estoque.txt", "estoque",
       {"insert into estoque (codigo,descricao,empresa) values ('0001','UM','LOJA1'),('0050','CINQUENTA','LOJA1')"},
       {linhaTxt({{"0001", 4}, {"UM NOVO", 30}, {"1,00", 10}}), linhaTxt({{"0123", 4}, {"DO ARQUIVO", 30}, {"2,00", 10}})},
       "insert into estoque (codigo,descricao,empresa) values ('0123','DO 12','LOJA1')",
       "select concat_ws('|',codigo,descricao,empresa) from estoque order by codigo",
       {"0001|UM NOVO|LOJA1", "0050|CINQUENTA|LOJA1", "0123|DO ARQUIVO|LOJA1"}},
      {"Cliente", "cliente.txt", "cliente",
       {"insert into cliente (fantasia,nome,tipocli) values ('ANA MODAS','ANA','BOM'),('BAR DO ZE','ZE','BOM')"},
       {linhaTxt({{"ANA MODAS", 20}, {"ANA PAULA", 20}, {"", 10}}),
        linhaTxt({{"PADARIA SOL", 20}, {"SOL DO ARQUIVO", 20}, {"", 10}})},
       "insert into cliente (fantasia,nome,tipocli) values ('PADARIA SOL','SOL DO 12','OTIMO')",
       "select concat_ws('|',fantasia,nome,tipocli) from cliente order by fantasia",
       {"ANA MODAS|ANA PAULA|BOM", "BAR DO ZE|ZE|BOM", "PADARIA SOL|SOL DO ARQUIVO|OTIMO"}},
  };
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Marcado);
    p_.executa(QStringLiteral("delete from ") + c.Tabela);
    for (const QString& sql : c.Existentes) p_.executa(sql);
    escreve(QString::fromLatin1(c.Arquivo), (c.Linhas[0] + u'\n' + c.Linhas[1]).toUtf8());
    bool gravou12 = false;
    const ExecucaoTxt r = ImportaMarcados(p_.rede(), {QString::fromLatin1(c.Marcado)}, kv::pastaPrograma(), [&](int Lidos) {
      if (Lidos == 1 && !gravou12) {
        gravou12 = true;
        estacoes.B.executa(QString::fromLatin1(c.Em12));
      }
    });
    EXPECT_TRUE(gravou12);
    EXPECT_TRUE(r.Erro.isEmpty()) << qPrintable(r.Erro);
    EXPECT_EQ(p_.linhas(c.Leitura), c.Esperado);
  }
}

TEST_F(ImportaTxtTest, LayoutOuArquivoAusentesParamAExecucao) {
  // Cliente has its layout and file; Fornecedor has none; Estoque has no file.
  escreve(QStringLiteral("cliente.txt"), linhaTxt({{"NOVO", 20}, {"NOVO", 20}, {"", 10}}).toUtf8());
  p_.executa("delete from cliente");
  ExecucaoTxt r = importa({QStringLiteral("Cliente"), QStringLiteral("Fornecedor")});
  EXPECT_EQ(r.Importados, QStringList{"Cliente"});
  EXPECT_EQ(r.Erro, u"Não existe definição dos campos para importação de fornecedor, defina isso em Configuração "
                    u"Global !!!");
  EXPECT_EQ(p_.valor("select count(*) from cliente"), u"1");
  // Estoque runs first: its missing file stops the run before the customers.
  p_.executa("delete from cliente");
  r = importa({QStringLiteral("Cliente"), QStringLiteral("Estoque")});
  EXPECT_TRUE(r.Importados.isEmpty());
  EXPECT_EQ(r.Erro, QStringLiteral("Não foi encontrado o arquivo [Estoque.txt] na pasta ") + kv::pastaPrograma() +
                        QStringLiteral("/txt impossível fazer importação !!!"));
  EXPECT_EQ(p_.valor("select count(*) from cliente"), u"0");
  // A layout naming a column the table lacks is refused before anything is written.
  p_.executa(QStringLiteral("update migratxt set fornecedor='%1'")
                 .arg(EntradaCampo(QStringLiteral("fantasia`=1,nome"), 1, 5)));
  escreve(QStringLiteral("fornecedor.txt"), "ACME");
  r = importa({QStringLiteral("Fornecedor")});
  EXPECT_TRUE(r.Erro.contains(u"não existe na tabela fornec")) << qPrintable(r.Erro);
}

TEST_F(ImportaTxtTest, JanelaDoMenuImportaOMarcadoComEnterEFechaComEsc) {
  p_.executa("delete from cliente");
  escreve(QStringLiteral("cliente.txt"), (linhaTxt({{"UM", 20}, {"", 30}}) + u'\n' + linhaTxt({{"DOIS", 20}, {"", 30}})).toUtf8());
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TAutoria>([this](TAutoria* a) {
                       EXPECT_EQ(a->Caption(), u"Importar Arquivo Txt");
                       ASSERT_EQ(a->BoxFilial->count(), 3);
                       EXPECT_EQ(a->BoxFilial->item(0)->text(), u"Cliente");
                       EXPECT_EQ(QApplication::focusWidget(), a->BoxFilial);
                       // Suppliers have no layout: told, and no count shown for
                       // a file that was never read.
                       a->BoxFilial->setCurrentRow(2);
                       kvtest::Tecla(a->BoxFilial, Qt::Key_Space, QStringLiteral(" "));
                       kvtest::Tecla(a->BoxFilial, Qt::Key_Return, QStringLiteral("\r"));
                       EXPECT_EQ(p_.roteiro.textos().value(0).left(40), u"Não existe definição dos campos para imp");
                       EXPECT_FALSE(a->PnImportar->isVisible());
                       kvtest::Tecla(a->BoxFilial, Qt::Key_Space, QStringLiteral(" "));
                       EXPECT_EQ(a->BoxFilial->item(2)->checkState(), Qt::Unchecked);
                       a->BoxFilial->setCurrentRow(0);
                       kvtest::Tecla(a->BoxFilial, Qt::Key_Space, QStringLiteral(" "));
                       EXPECT_EQ(a->BoxFilial->item(0)->checkState(), Qt::Checked);
                       kvtest::Tecla(a->BoxFilial, Qt::Key_Return, QStringLiteral("\r"));
                       EXPECT_TRUE(a->isVisible());
                       EXPECT_TRUE(a->PnImportar->isVisible());
                       EXPECT_EQ(a->PnImportar->text(), u"Qtde Importado = 2");
                     }),
                     tecla(Qt::Key_Escape)});
  InstalaMenuUtil();
  ExecutaAberturaMenu(QStringLiteral("ImportarTxt"));
  EXPECT_EQ(p_.linhas("select fantasia from cliente order by fantasia"), (QStringList{"DOIS", "UM"}));
}

}  // namespace
