// Table routines. Products and what hangs on them: units, references, prices, promotions, kits, batches, grids,
// classification lists and suppliers.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"

using namespace kvschema;

// estoque: one row per product per company of the group.
void TGenericoDb::CriaEstoque(QObject*, TZConnection* Conexao) {
  // DefineCampo names no table: the columns gathered here belong to the table that the next
  // CriaArquivoSql call names. A column therefore has to be defined before that call, and no other
  // table's definitions may come between. The other routines of this class follow the same
  // pattern.
  DefineCampo("Recno", "int");
  DefineCampo("id_Est", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Detalhada", "blob");
  // The company is held twice, as a number and as a name. The indexes below and the link to the
  // company table go by the name; the number is filled in from it at the end of this routine.
  DefineCampo("id_Empresa", "int");
  DefineCampo("Empresa", "varchar", "15");
  // In MySQL "16,4" means sixteen digits in total with four after the point, so the largest value
  // is 999999999999.9999.
  DefineCampo("minimo", "double", "16,4");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("reservado", "double", "16,4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("id_Fornecedor", "int");
  DefineCampo("Fornecedor", "varchar", "60");
  // Group and subgroup are also stored as number plus name. The name columns are 30 wide, like
  // descricao in grupo and subgrupo, so a name from those lists fits without being cut.
  DefineCampo("id_Grupo", "int");
  DefineCampo("Grupo", "varchar", "30");
  DefineCampo("id_SubGrupo", "int");
  DefineCampo("SubGrupo", "varchar", "30");
  DefineCampo("Localizacao", "varchar", "15");
  DefineCampo("PrecoCompra", "double", "16,4");
  DefineCampo("PrecoDolar", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("CobrarIcms", "char", "1");
  DefineCampo("CobrarIcmsSN", "char", "1");
  DefineCampo("dificmscusto", "char", "1");
  DefineCampo("CobrarIcmsSubstituicao", "char", "1");
  DefineCampo("TributarApenasSaida", "char", "1");
  DefineCampo("Tributaria", "varchar", "4");
  DefineCampo("TributariaConsumidor", "varchar", "4");
  DefineCampo("cest", "varchar", "7");
  DefineCampo("Tributariasimples", "varchar", "4");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("NaturezaEntrada", "varchar", "5");
  DefineCampo("Atualizado", "date");
  DefineCampo("AtualizadoDataHora", "datetime");
  DefineCampo("Validade", "date");
  DefineCampo("ValidadeDias", "int");
  DefineCampo("EstoqueExtra1", "varchar", "70");
  DefineCampo("EstoqueExtra2", "varchar", "70");
  DefineCampo("EstoqueExtra3", "varchar", "70");
  DefineCampo("CodBarra", "int");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("CustoMedio", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("codigoIpi", "varchar", "2");
  DefineCampo("MargemLucro", "double", "16,4");
  DefineCampo("MargemLucroRevenda", "double", "16,4");
  DefineCampo("TipoProduto", "varchar", "15");
  DefineCampo("Embalagem", "varchar", "15");
  DefineCampo("bloco0200tipoprod", "int");
  DefineCampo("cbenef", "varchar", "10");
  DefineCampo("ComissaoProduto", "double", "16,4");
  DefineCampo("ComissaoValorProduto", "double", "16,4");
  DefineCampo("Observacao", "varchar", "70");
  DefineCampo("PrecoRevenda", "double", "16,4");
  DefineCampo("PrecoPromocao", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("espessura", "double", "16,4");
  DefineCampo("comprimento", "double", "16,4");
  DefineCampo("Area", "double", "16,4");
  DefineCampo("Peso", "double", "16,4");
  DefineCampo("PesoLiquido", "double", "16,4");
  DefineCampo("CustoOperacional", "double", "16,4");
  DefineCampo("CustoFrete", "double", "16,4");
  DefineCampo("CreditoIcms", "double", "16,4");
  // Seven decimals instead of the usual four, which leaves nine digits before the point. The type
  // is repeated in the AlteraTipoColuna call below, so a change of scale has to be made in both
  // places.
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("DebitoIcms", "double", "16,4");
  DefineCampo("Impostos", "double", "16,4");
  DefineCampo("ValorAdicional", "double", "16,4");
  DefineCampo("Pesavel", "varchar", "1");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("PrecoMinimo", "double", "16,4");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("PrecoCustoAntigo", "double", "16,4");
  DefineCampo("PrecoVendaAntigo", "double", "16,4");
  DefineCampo("PromocaoInicio", "datetime");
  DefineCampo("PromocaoFim", "datetime");
  DefineCampo("duracao", "int");
  DefineCampo("DescricaoEtiqueta", "varchar", "40");
  DefineCampo("CodigoImpFiscal", "varchar", "3");
  DefineCampo("FotoProduto", "longblob");
  DefineCampo("LocalFotoProduto", "varchar", "150");
  DefineCampo("CodigoServico", "varchar", "5");
  DefineCampo("codigocnae", "varchar", "7");
  DefineCampo("Pontuacao", "double", "16,4");
  DefineCampo("destaque_lojakelvor", "boolean");
  DefineCampo("novo_lojakelvor", "boolean");
  DefineCampo("ativo_lojakelvor", "boolean");
  DefineCampo("atualizado_lojakelvor", "boolean");
  DefineCampo("id_lojakelvor", "int");
  DefineCampo("Foto_lojakelvor", "varchar", "255");
  DefineCampo("descricao_lojakelvor", "blob");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("Reducaoicmssubstituicao", "double", "16,4");
  DefineCampo("BaseCalculoIcmsFixa", "double", "16,4");
  DefineCampo("Icms", "double", "16,4");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("Pis", "double", "16,4");
  DefineCampo("Cofins", "double", "16,4");
  DefineCampo("Irpj", "double", "16,4");
  DefineCampo("SaldoTmp", "double", "16,4");
  DefineCampo("reservadoTmp", "double", "16,4");
  DefineCampo("Saldohistorico", "double", "16,4");
  DefineCampo("Suframa", "double", "16,4");
  DefineCampo("cssl", "double", "16,4");
  DefineCampo("uea", "double", "16,4");
  DefineCampo("fmpes", "double", "16,4");
  DefineCampo("creditoestimulo", "double", "16,4");
  DefineCampo("imp_fti", "double", "16,4");
  DefineCampo("imp_ext01", "double", "16,4");
  DefineCampo("imp_ext02", "double", "16,4");
  DefineCampo("imp_ext03", "double", "16,4");
  DefineCampo("imp_ext04", "double", "16,4");
  DefineCampo("Tempoduracaoservico", "int");
  DefineCampo("sngpc", "char", "1");
  DefineCampo("CodigoAbcFarma", "varchar", "13");
  DefineCampo("codigodcb", "varchar", "16");
  DefineCampo("indicacao", "longblob");
  DefineCampo("imprimeprecocozinha", "char", "1");
  DefineCampo("viasimpressao", "int");
  DefineCampo("codimgtablet", "varchar", "3");
  DefineCampo("imgtablet", "longblob");
  DefineCampo("ImpressoraGourmet", "varchar", "50");
  DefineCampo("ImpressoraGourmetRede", "varchar", "50");
  DefineCampo("TempoPreparo", "int");
  DefineCampo("ImpressoraGourmetPapel", "varchar", "60");
  DefineCampo("imfast", "int");
  DefineCampo("brisvelimpticket", "char", "1");
  DefineCampo("Resumo", "blob");
  DefineCampo("Descritiva", "blob");
  DefineCampo("Ncm", "varchar", "15");
  DefineCampo("CodigoFabricanteImportacao", "varchar", "60");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("indic_arredondamento", "varchar", "1");
  DefineCampo("CodigoAnterior", "varchar", "11");
  DefineCampo("PisGeneroItem", "varchar", "2");
  DefineCampo("COFCST", "varchar", "4");
  DefineCampo("PISCST", "varchar", "4");
  DefineCampo("COFCSTCompra", "varchar", "4");
  DefineCampo("PISCSTCompra", "varchar", "4");
  DefineCampo("codigoanp", "varchar", "22");
  DefineCampo("codexipi", "varchar", "3");
  DefineCampo("irrf", "double", "7,2");
  DefineCampo("csll", "double", "7,2");
  DefineCampo("indic_producao", "varchar", "1");
  // The table has to exist before the index calls and the updates that follow, so this call stays
  // between the column definitions and everything else.
  CriaArquivoSql("rede", "estoque", Conexao);
  // The same product code may occur in several companies, so code and company together find a row.
  // With the code first, the index also serves a search by code alone.
  IndexaSql("rede", "estoque", "codigoemp", "codigo,Empresa", Conexao);
  IndexaEstoqueDescricao(Conexao);
  IndexaSql("rede", "estoque", "codigofornecedoremp", "CodigoFornecedor,Empresa", Conexao);
  // The create and index calls take the database name "rede" as an argument. The statements below
  // name just the table, so they run on the connection that ConexaoRede returns.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Sets the column to the scale declared above, for a table whose mva still has another one. With
  // four decimals a value such as 41.1234567 would be stored as 41.1235.
  AlteraTipoColuna(BancoRede, "estoque", "mva", "double(16,7)");
  // The sample product goes in just when the table has no rows, so running the routine again on a
  // table in use adds nothing. The updates below come after it and so also complete the sample
  // row.
  if (Vazia("estoque", "recno", BancoRede)) {
    // The row gives no id_empresa. The join further down supplies it, provided the company table
    // has a row whose descricao is 'Empresa'.
    Sql("insert into estoque (empresa,codigo,descricao,detalhada,tipoproduto,unidade,Ativo,precovenda,imfast,Pesavel)   "
        "VALUES ('Empresa','00001','Teste de Produto','Teste de Produto','Produto','UND','S',10,0,'N')",
        BancoRede);
    // CriaProdutosServico is a hook that may be unset, hence the test before the call. It runs
    // just for a table that was empty, and after the sample product has been inserted.
    if (CriaProdutosServico) CriaProdutosServico(QStringLiteral("Empresa"));
  }
  // Null and empty both count as active; a value already set, such as 'N', is kept. Like the
  // updates after it, this one changes nothing on a second run over the same rows.
  Sql("update estoque set Ativo='S' where (Ativo is null) or (Ativo='')", BancoRede);
  // Tests for null alone, unlike the update of Ativo: an empty string stays as it is.
  Sql("update estoque set imprimeprecocozinha='N' where imprimeprecocozinha is null", BancoRede);
  Sql("update estoque set imfast=0 where imfast is null", BancoRede);
  // Finds the company number by name, so the company table must already exist and be filled. A
  // product whose company name matches no row keeps its null and is tried again on the next run. A
  // number already present is not replaced, even if the name now belongs to another company.
  Sql("update estoque inner join empresa on estoque.empresa=empresa.descricao set estoque.id_empresa=empresa.id_empresa "
      "where estoque.id_empresa is null",
      BancoRede);
  // The detailed text falls back to the short description when it is null or empty. It is a copy:
  // a later change of descricao does not reach a row filled here.
  Sql("update estoque set detalhada=descricao where detalhada='' or detalhada is null", BancoRede);
  // A date turned into a datetime gets midnight as its time, so 2020-03-05 becomes 2020-03-05
  // 00:00:00. Where atualizado is null too, the row stays null.
  Sql("update estoque set atualizadodatahora=atualizado where atualizadodatahora is null", BancoRede);
}

// unidade: one row per unit of measure; the units in common use that it lacks come in.
void TGenericoDb::CriaUnidade(QObject*, TZConnection* Conexao) {
  // Relacao and Unidade together tie a unit to another one: a row 'CX' with Relacao 12 and Unidade
  // 'UND' stands for twelve 'UND'. A unit that stands by itself has 0 and an empty Unidade.
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "3");
  DefineCampo("Relacao", "double", "10,4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("descricaoUnidade", "varchar", "30");
  CriaArquivoSql("rede", "unidade", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Runs before the update below, so that the units it adds are brought to the same form as the
  // rows already there.
  PreencheUnidades(BancoRede);
  // Clears relations that express nothing: a unit related to itself, or a factor of 1 or less.
  // 'UND' with factor 1 becomes 0 and empty, 'CX' with 12 of 'UND' is kept, and a fraction such as
  // 0.5 is cleared as well. A row with a null factor is changed just when both unit names are
  // equal.
  Sql("update unidade set relacao=0,unidade='' where descricao=unidade or relacao<=1", BancoRede);
}

// Index for finding products by description within a company. Descricao comes first, so it also
// helps a search by the start of the description across companies. CriaEstoque calls this after
// creating the table, which has to exist.
void TGenericoDb::IndexaEstoqueDescricao(TZConnection* Conexao) {
  IndexaSql("rede", "estoque", "descricaoemp", "Descricao,Empresa", Conexao);
}

// Indexes the code without the company. The index estundfornecedor starts with empresa, so it
// cannot serve a search that knows just the code; this one can. The table must exist first, as it
// does when CriaEstoqueUnidade makes the call.
void TGenericoDb::IndexaEstoqueUnidadeBarras(TZConnection* Conexao) {
  IndexaSql("rede", "estoqueunidade", "estundbarras", "CodigoFornecedor", Conexao);
}

// estoqueunidade: one row per related sales unit of a product (id_estoque is the product's recno).
void TGenericoDb::CriaEstoqueUnidade(QObject*, TZConnection* Conexao) {
  // These rows carry their own code, description and prices, so a product sold in another unit can
  // be priced apart from its row in estoque. The price columns have the same names and scale as
  // there.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("id_estoque", "int");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("qtde", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoRevenda", "double", "16,4");
  DefineCampo("PrecoPromocao", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda", "double", "16,4");
  CriaArquivoSql("rede", "estoqueunidade", Conexao);
  IndexaSql("rede", "estoqueunidade", "id_estoque", "id_estoque", Conexao);
  // One product can have several units, so a particular sales unit is found by product and unit
  // together.
  IndexaSql("rede", "estoqueunidade", "id_estUnd", "id_estoque,unidade", Conexao);
  IndexaSql("rede", "estoqueunidade", "estundfornecedor", "empresa,CodigoFornecedor", Conexao);
  IndexaEstoqueUnidadeBarras(Conexao);
  // Copies the company name from the product on every run, for filled rows too, so estoque decides
  // and a name changed by hand here is overwritten. The table estoque must already exist. A row
  // whose id_estoque matches no product keeps its value.
  Sql("update estoqueunidade inner join estoque on estoqueunidade.id_estoque=Estoque.recno "
      "set estoqueunidade.empresa=estoque.empresa",
      ConexaoRede(Conexao));
}

// estoquereferencia: alternative barcodes of a product (id_estoque is the product's recno), looked up by barcode at the
// till.
void TGenericoDb::CriaEstoqueReferencia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_estoque", "int");
  // As wide as CodigoFornecedor in estoque and estoqueunidade, so a code fits equally in each of
  // the three places.
  DefineCampo("CodigoBarra", "varchar", "22");
  CriaArquivoSql("rede", "estoquereferencia", Conexao);
  // Serves the way from a product to its barcodes; the next index serves the opposite way, from a
  // scanned code to the product.
  IndexaSql("rede", "estoquereferencia", "refestoque", "id_estoque", Conexao);
  IndexaSql("rede", "estoquereferencia", "codigobarra", "codigobarra", Conexao);
}

// estoquepreco: one row per product in a price table.
void TGenericoDb::CriaEstoquePreco(QObject*, TZConnection* Conexao) {
  // A row is tied to its product by Codigo and Empresa, not by the product's recno as in
  // estoqueunidade. A product code changed in estoque has to be changed here too, or the price
  // loses its product.
  DefineCampo("Recno", "int");
  DefineCampo("TabelaCodigo", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("descricao", "varchar", "15");
  // Percentages take "7,2", two decimals and at most 99999.99, while the prices below keep four
  // decimals.
  DefineCampo("ajustepercentual", "double", "7,2");
  DefineCampo("margemlucro", "double", "7,2");
  DefineCampo("Preco", "double", "16,4");
  DefineCampo("MenorPreco", "double", "16,4");
  DefineCampo("Atualizado", "datetime");
  CriaArquivoSql("rede", "estoquepreco", Conexao);
  // Finds the price of one product in one table for one company. The index after it leaves out the
  // table number and so finds the prices of a product across the price tables.
  IndexaSql("rede", "estoquepreco", "TabelaCodigo", "TabelaCodigo,codigo,empresa", Conexao);
  IndexaSql("rede", "estoquepreco", "Empresa", "Empresa,codigo", Conexao);
  // Gives rows without a time the moment of this run. For them the value does not tell when the
  // price last changed, just that it was unknown until then.
  Sql("update estoquepreco set atualizado=now() where atualizado is null", ConexaoRede(Conexao));
}

// promocoes: one row per product in a named promotion.
void TGenericoDb::CriaPromocoes(QObject*, TZConnection* Conexao) {
  // The promotion has no table of its own: its name, dates and hours are repeated on each
  // product's row. A change to a promotion therefore has to reach every row with the same Empresa
  // and NomePromocao.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("DataInicio", "date");
  // The hour is text kept apart from the date, so the start is known only from both columns. Text
  // compares character by character: '09:30' comes before '10:00', but '9:30' would come after it,
  // so hours need the leading zero to compare rightly.
  DefineCampo("HoraInicio", "varchar", "5");
  DefineCampo("DataFim", "date");
  DefineCampo("HoraFim", "varchar", "5");
  DefineCampo("NomePromocao", "varchar", "40");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("dataCriacao", "datetime");
  DefineCampo("operadorAlteracao", "varchar", "40");
  DefineCampo("dataAlteracao", "datetime");
  DefineCampo("PrecoVenda", "double", "16,4");
  CriaArquivoSql("rede", "promocoes", Conexao);
  // The first index answers which promotions a product is in, the second which products a
  // promotion has.
  IndexaSql("rede", "promocoes", "EmpCod", "Empresa,Codigo", Conexao);
  IndexaSql("rede", "promocoes", "EmpNom", "Empresa,NomePromocao", Conexao);
}

// kit: one row per component of a kit.
void TGenericoDb::CriaKit(QObject*, TZConnection* Conexao) {
  // A kit with three components takes three rows with the same KitCodigo. What belongs to the kit
  // as a whole has no separate row in this table.
  DefineCampo("Recno", "int");
  DefineCampo("KitCodigo", "varchar", "10");
  DefineCampo("CodigoProduto", "varchar", "60");
  // Kitqtde holds whole numbers; KitDoubleQtde holds the quantity with four decimals, so a
  // component may count for 0.25. The update at the end fills the second from the first.
  DefineCampo("Kitqtde", "int");
  DefineCampo("KitDoubleQtde", "double", "16,4");
  DefineCampo("TipoPreco", "varchar", "30");
  DefineCampo("Descricao", "varchar", "30");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Sequencia", "varchar", "10");
  DefineCampo("imfast", "integer");
  DefineCampo("codimgtablet", "varchar", "3");
  DefineCampo("imgtablet", "longblob");
  CriaArquivoSql("rede", "kit", Conexao);
  IndexaSql("rede", "kit", "kitcodigo", "KitCodigo", Conexao);
  IndexaSql("rede", "kit", "kitcodigoemp", "KitCodigo,empresa", Conexao);
  // A row with Kitqtde 3 and no decimal quantity gets 3.0000. The null test protects quantities
  // already entered: 0.25 is not overwritten by its whole-number column, and neither is a 0.
  Sql("update kit set KitDoubleQtde=KitQtde where KitDoubleQtde is null", ConexaoRede(Conexao));
}

// Validade: one row per batch of a product.
void TGenericoDb::CriaValidade(QObject*, TZConnection* Conexao) {
  // Saldo here is the balance of one batch, so a product with two batches has two rows, each with
  // its own expiry date. The balance in estoque is a separate column that this routine does not
  // touch.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("NumeroSerie", "varchar", "22");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Validade", "date");
  DefineCampo("Saldo", "double", "16,4");
  CriaArquivoSql("rede", "validade", Conexao);
  // The key is company, product and batch. NumeroSerie is not part of it, although the index name
  // suggests a number.
  IndexaSql("rede", "validade", "EmpNumeroCodigo", "Empresa,Codigo,Lote", Conexao);
}

// GradeDesc1: the values of the first grid dimension (for example sizes).
void TGenericoDb::CriaGradeDesc1(QObject*, TZConnection* Conexao) {
  // Table, column and index share one name, so a statement has to make clear from its place which
  // one is meant. The second dimension is built the same way.
  DefineCampo("Recno", "int");
  DefineCampo("GradeDesc1", "varchar", "30");
  CriaArquivoSql("rede", "gradedesc1", Conexao);
  IndexaSql("rede", "gradedesc1", "GradeDesc1", "GradeDesc1", Conexao);
}

// GradeDesc2: the values of the second grid dimension (for example colours).
void TGenericoDb::CriaGradeDesc2(QObject*, TZConnection* Conexao) {
  // Kept apart from the first list so that each combination in grade can point to one value of
  // each dimension.
  DefineCampo("Recno", "int");
  DefineCampo("GradeDesc2", "varchar", "30");
  CriaArquivoSql("rede", "gradedesc2", Conexao);
  IndexaSql("rede", "gradedesc2", "GradeDesc2", "GradeDesc2", Conexao);
}

// Grade: one row per grid combination of a product (id_estoque the product's recno, id_GradeDesc1 and id_GradeDesc2
// the recno of its two values) with the combination's own factory code.
void TGenericoDb::CriaGrade(QObject*, TZConnection* Conexao) {
  // A product in two sizes and three colours takes up to six rows here. The rows hold numbers
  // instead of names, so renaming a size or colour in its list needs no change in this table.
  DefineCampo("Recno", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("id_GradeDesc1", "int");
  DefineCampo("id_GradeDesc2", "int");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  CriaArquivoSql("rede", "grade", Conexao);
  IndexaSql("rede", "grade", "id_estoque", "id_estoque", Conexao);
  // Lets a combination be found from its own code; id_estoque of the row found then leads to the
  // product.
  IndexaSql("rede", "grade", "CodigoFornecedor", "CodigoFornecedor", Conexao);
}

// grupo: the product groups.
void TGenericoDb::CriaGrupo(QObject*, TZConnection* Conexao) {
  // MargemLucro exists for the group as well as for the product in estoque, with the same scale.
  // This routine just provides the column and copies no margin between the two tables.
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("JPEG", "longblob");
  DefineCampo("MargemLucro", "double", "16,4");
  DefineCampo("imfast", "integer");
  DefineCampo("codimgtablet", "varchar", "3");
  DefineCampo("imgtablet", "longblob");
  CriaArquivoSql("rede", "grupo", Conexao);
  IndexaSql("rede", "grupo", "Descricao", "Descricao", Conexao);
}

// subgrupo: the product subgroups.
void TGenericoDb::CriaSubGrupo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // As wide as SubGrupo in estoque and subgrupo in grusub, which hold the name itself; the three
  // widths have to change together.
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("JPEG", "longblob");
  CriaArquivoSql("rede", "subgrupo", Conexao);
}

// grusub: which subgroups belong to which group (by names).
void TGenericoDb::CriaGruSub(QObject*, TZConnection* Conexao) {
  // The pair is held as text, so renaming a group or subgroup in its own table leaves the old name
  // here until these rows are changed too. A subgroup can belong to several groups by having one
  // row for each.
  DefineCampo("Recno", "int");
  DefineCampo("grupo", "varchar", "30");
  DefineCampo("subgrupo", "varchar", "30");
  CriaArquivoSql("rede", "grusub", Conexao);
}

// extra1: the values of the first free classification list of products (the caption is NomeExtra1 of configgeral).
void TGenericoDb::CriaExtra1(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The width equals that of EstoqueExtra1 in estoque, so a value chosen from this list fits in
  // the product's row.
  DefineCampo("Descricao", "varchar", "70");
  CriaArquivoSql("rede", "extra1", Conexao);
  IndexaSql("rede", "extra1", "Descricao", "Descricao", Conexao);
}

// extra2: the values of the second free classification list of products, with the same layout and
// index as extra1.
void TGenericoDb::CriaExtra2(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "70");
  CriaArquivoSql("rede", "extra2", Conexao);
  IndexaSql("rede", "extra2", "Descricao", "Descricao", Conexao);
}

// extra3: the values of the third free classification list, again laid out like extra1; a change
// to the layout of one list has to be repeated in the other two routines.
void TGenericoDb::CriaExtra3(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "70");
  CriaArquivoSql("rede", "extra3", Conexao);
  IndexaSql("rede", "extra3", "Descricao", "Descricao", Conexao);
}

// margem: commission percentages by ranges of profit margin (MargemInicio to MargemFim).
void TGenericoDb::CriaMargem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Both ends of a range are stored, and the table itself does not stop ranges from overlapping or
  // leaving gaps. With rows 10 to 20 and 20 to 30, a margin of exactly 20 touches both, so the
  // result depends on how the reader compares the ends.
  DefineCampo("MargemInicio", "double", "16,4");
  DefineCampo("MargemFim", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  CriaArquivoSql("rede", "margem", Conexao);
}

// preco: a price and a discount for a customer, who is identified by name. The table has no
// product or company column, so a row by itself does not say what the price is for.
void TGenericoDb::CriaPreco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Preco", "double", "14,4");
  DefineCampo("Desconto", "double", "14,4");
  CriaArquivoSql("rede", "preco", Conexao);
}

// fornec: one row per supplier.
void TGenericoDb::CriaFornec(QObject*, TZConnection* Conexao) {
  // Recno and id_fornecedor are two different numbers. The contact and evaluation tables point to
  // Recno, while id_fornecedor comes from a counter of its own.
  DefineCampo("Recno", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("TipoCli", "varchar", "10");
  DefineCampo("Historico", "blob");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("identificaestrangeiro", "varchar", "20");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("inatividade", "date");
  DefineCampo("Fundacao", "date");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("referencia", "varchar", "50");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Numero", "varchar", "10");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneResidencial", "varchar", "30");
  DefineCampo("FoneComercial", "varchar", "30");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("ClienteDesde", "date");
  DefineCampo("Atividade", "varchar", "20");
  // The payment terms are seven fixed columns, not rows of a table, so a supplier can have at most
  // seven without a change of layout.
  DefineCampo("DiasPagar1", "int");
  DefineCampo("DiasPagar2", "int");
  DefineCampo("DiasPagar3", "int");
  DefineCampo("DiasPagar4", "int");
  DefineCampo("DiasPagar5", "int");
  DefineCampo("DiasPagar6", "int");
  DefineCampo("DiasPagar7", "int");
  DefineCampo("Desconto", "double", "8,2");
  DefineCampo("ccustop", "varchar", "30");
  DefineCampo("ccustos", "varchar", "30");
  DefineCampo("DadosBancarios", "varchar", "40");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("ReterIss", "varchar", "1");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  DefineCampo("Contribuinte", "char", "1");
  DefineCampo("suframa", "varchar", "12");
  DefineCampo("codigoparticipante", "varchar", "60");
  CriaArquivoSql("rede", "fornec", Conexao);
  // Despite its name this index covers Fantasia, the trade name; the next one covers Nome.
  IndexaSql("rede", "fornec", "cliente", "Fantasia", Conexao);
  IndexaSql("rede", "fornec", "Nome", "Nome", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Inserts a first supplier just when the table is empty. The row gives no id_fornecedor, so it
  // has to go in before the numbering at the end, which then gives it one.
  if (Vazia("fornec", "Fantasia", BancoRede))
    Sql("insert into fornec (empresa,fantasia,nome,Contato,TipoCli,cidade,UF,Estado)   "
        "VALUES ('Empresa','Kelvor','Kelvor Software Company','Marcos','BOM','SALVADOR','BA','BAHIA')",
        BancoRede);
  // The column is text compared with a number, so MySQL converts it first: '0' and '-5' become
  // null, '12' stays. Afterwards a missing participant code is null and not zero.
  Sql("update fornec set codigoparticipante=null where codigoparticipante<=0", BancoRede);
  // Rows inserted without a number take one from the register's counter, as new ones do.
  NumeraCodigosVazios(BancoRede, "fornec", "id_fornecedor");
}

// forneccontato: the contacts of a supplier (Registro is the supplier's recno).
void TGenericoDb::CriaFornecContato(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Registro", "int");
  DefineCampo("Cargo", "varchar", "30");
  DefineCampo("Contato", "varchar", "50");
  // Five characters have room for a day and a month, such as 25/12, but not for a year.
  DefineCampo("Aniversario", "varchar", "5");
  DefineCampo("Telefone", "varchar", "30");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cep", "varchar", "12");
  DefineCampo("msg", "char", "1");
  CriaArquivoSql("rede", "forneccontato", Conexao);
}

// fornecavaliacao: evaluations of a supplier (Registro the supplier's recno).
void TGenericoDb::CriaFornecAvaliacao(QObject*, TZConnection* Conexao) {
  // An evaluation keeps two moments and two people: when the event happened and who was involved,
  // and when it was recorded and by whom. An event can thus be entered days later without losing
  // its own date.
  DefineCampo("Recno", "int");
  DefineCampo("Registro", "int");
  DefineCampo("ocorrenciaquando", "datetime");
  DefineCampo("ocorrenciaquem", "varchar", "40");
  DefineCampo("Registradoquando", "datetime");
  DefineCampo("registroquem", "varchar", "40");
  DefineCampo("descricao", "varchar", "150");
  // A whole number on each evaluation. The supplier's row in fornec has no total, so an overall
  // score has to be worked out from these rows.
  DefineCampo("pontuacao", "int");
  CriaArquivoSql("rede", "fornecavaliacao", Conexao);
}
