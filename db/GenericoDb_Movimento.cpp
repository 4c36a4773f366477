// Table routines. Movement documents: sales and the other stock documents, their items and history, service orders and
// quotations.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Data fixes of the document headers: the moment of issue taken from the till
// movement that pays the document, a preparation status kept in NF moved to
// status (live documents only), and the duration and number of people of a
// restaurant order kept in the freight columns moved to their own columns.
void CorrigeDocumentos(const QString& Tabela, TZConnection* BancoRede, bool Ativos) {
  // The till keeps the document number in the first 14 characters of caixa.documento, so whatever
  // follows them does not hinder the match, while a Numero longer than 14 characters finds no till
  // row. The company is compared as well, so that an equal number in another company does not give
  // its date. Testing for a null emissao keeps dates already set and lets the update be repeated
  // without harm; a document with no till movement stays null.
  Sql("update " + Tabela + " inner join caixa on " + Tabela + ".numero=substring(caixa.documento,1,14) and " + Tabela +
          ".empresa=caixa.empresa set " + Tabela + ".emissao=caixa.datahoraemissao where " + Tabela +
          ".emissao is null",
      BancoRede);
  // CriaVenda passes true and CriaMoviHst passes false, so an archived header keeps whatever its
  // nf holds, even one of these three words.
  if (Ativos) {
    // The copy has to come before the next update clears nf, for nf is the sole source of the
    // value. A header with nf 'FAZENDO' gets status 'FAZENDO' here and an empty nf right after.
    // Swapped, the clearing would leave nothing for this update to find and the status would be
    // lost.
    Sql("update " + Tabela + " set status=nf where nf='ESPERANDO' or nf='FAZENDO' or nf='VIAJANDO'", BancoRede);
    // Clears just the three words moved above, so a real note number in nf is not touched. With nf
    // empty, both updates find nothing to do on the next run and a status changed since then is
    // not overwritten.
    Sql("update " + Tabela + " set nf='' where nf='ESPERANDO' or nf='FAZENDO' or nf='VIAJANDO'", BancoRede);
  }
  // MySQL carries out the assignments of a single-table update from left to right, so
  // pedidoduracao takes icmsfrete before it becomes null; the reverse order would store null. With
  // placa 'mesa12' and icmsfrete 45.5, the row ends with pedidoduracao 45.5 and icmsfrete null,
  // which the test icmsfrete>0 no longer selects. The test on placa leaves the real freight tax of
  // other documents alone.
  Sql("update " + Tabela + " set pedidoduracao=icmsfrete,icmsfrete=null where icmsfrete>0 and placa like 'mesa%'",
      BancoRede);
  // Works as the update above, with the value read before it is cleared. QtdePessoas is an int
  // while frete has four decimals, so 4.0000 becomes 4. A frete of zero or null is not moved, and
  // QtdePessoas then keeps what it had.
  Sql("update " + Tabela + " set QtdePessoas=frete,frete=null where frete>0 and placa like 'mesa%'", BancoRede);
}

// Columns of osdet, shared by osdethst.
void CamposOsDet() {
  // The DefineCampo calls name no table: the columns belong to the table that the following
  // CriaArquivoSql names. CriaOsDet and CriaOsDetHst therefore call this routine right before
  // their CriaArquivoSql, with no other table's columns in between. A column added here reaches
  // both the live and the archived items, which keeps the two tables alike.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  // Text of two characters, not a number, so a workstation such as 07 keeps its zero. The same
  // width is used for Maquina in the other tables of movements, where values are compared as text.
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  // Stands apart from ReducaoBase further down, which is a column of its own; the two must not be
  // taken for one another when a line's tax values are copied.
  DefineCampo("Reducaoicmssubstituicao", "double", "16,4");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ICMS", "double", "16,4");
  // This column and Mva keep seven decimals where the other tax columns keep four or two. A value
  // of 41.1234567 is stored whole here, but would be rounded to 41.1235 in a column of 16,4, so
  // the difference has to be kept if the definitions are ever made uniform.
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  // The kit line whose production kit added this line (a component), else null.
  DefineCampo("RecnoKit", "int");
  // Desconto and VlDesconto are separate columns, as are Acrescimo and VlAcrescimo and, for the
  // seller, Comissao and VlComissao. Code that fills or copies a line has to deal with both
  // columns of a pair, as nothing in the table derives one from the other.
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Converte", "varchar", "1");
  DefineCampo("Convertido", "varchar", "1");
  DefineCampo("InicioServico", "datetime");
  DefineCampo("TerminoServico", "datetime");
  // Altura, Largura, MetroQuadrado and PrecoUnitario have no counterpart in vendadet or dethst. A
  // line carried over from a service order or quotation to those tables has nowhere to put these
  // four values under their own names.
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("MetroQuadrado", "double", "12,4");
  DefineCampo("PrecoUnitario", "double", "12,4");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Data", "date");
  DefineCampo("Natureza", "varchar", "5");
  // The company whose stock the line takes goods from, which can differ from Empresa, the company
  // of the document. It has the same width as Empresa because it holds the same kind of value.
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("Contagem", "varchar", "1");
  DefineCampo("valorfrete", "double", "16,4");
  DefineCampo("despesaaduaneira", "double", "16,4");
  DefineCampo("valorImportacao", "double", "16,4");
  // Twenty characters here, against thirty for Situacao in vendadet and dethst. A text that has to
  // fit the items of both kinds of document must stay within twenty.
  DefineCampo("situacao", "varchar", "20");
  // From here to vicmsufremet the columns bear the names of the fields in the NF-e group for ICMS
  // shared with the state of destination: those starting with v are amounts and those starting
  // with p are percentages. The document headers keep three of the amounts under the same names,
  // vfcpufdest, vicmsufdest and vicmsufremet.
  DefineCampo("vbcufdest", "double", "16,4");
  DefineCampo("picmsinterPart", "double", "16,4");
  DefineCampo("pfcpufdest", "double", "16,4");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("picmsufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("picmsinter", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("modbcst", "int");
  DefineCampo("qtd_cancelado", "double", "10,2");
  DefineCampo("mesaorigem", "varchar", "4");
  DefineCampo("md5", "varchar", "255");
  // The tax situation codes of PIS and COFINS are text because their leading zero counts: 01
  // stored as a number would come back as 1. The ipicst column is text for the same reason.
  DefineCampo("piscst", "varchar", "4");
  DefineCampo("tipodecalculopis", "varchar", "15");
  DefineCampo("pisvbc", "double", "16,4");
  DefineCampo("pisppis", "double", "16,4");
  DefineCampo("pisvpis", "double", "16,4");
  DefineCampo("pisvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculopisst", "varchar", "15");
  DefineCampo("pisstvbc", "double", "16,4");
  DefineCampo("pisstppis", "double", "16,4");
  DefineCampo("pisstvaliqprod", "double", "16,4");
  DefineCampo("pisstvpis", "double", "16,4");
  DefineCampo("tipodecalculocofins", "varchar", "15");
  DefineCampo("cofcst", "varchar", "4");
  DefineCampo("cofvbc", "double", "16,4");
  DefineCampo("cofpcofins", "double", "16,4");
  DefineCampo("cofvcofins", "double", "16,4");
  DefineCampo("cofvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculocofinsst", "varchar", "15");
  DefineCampo("cofstvbc", "double", "16,4");
  DefineCampo("cofstpcofins", "double", "16,4");
  DefineCampo("cofstvcofins", "double", "16,4");
  DefineCampo("cofstvaliqprod", "double", "16,4");
  DefineCampo("vl_pis_ret", "double", "16,4");
  DefineCampo("vl_cofins_ret", "double", "16,4");
  // Like the tax situation codes, these three two-character codes are kept as text, which
  // preserves a leading zero.
  DefineCampo("nat_bc_cred", "varchar", "2");
  DefineCampo("pis_nat_retencao", "varchar", "2");
  DefineCampo("cofins_nat_retencao", "varchar", "2");
  // Not the same column as VlAcrescimo above, in spite of the similar name. Both exist in vendadet
  // and dethst too, so a copy has to carry them separately.
  DefineCampo("ValorAcrescimo", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  // The names and the pair are those of the NF-e fields for the buyer's purchase order and the
  // item within it. The NF-e allows 15 characters for the order, which is the width used here.
  DefineCampo("xped", "varchar", "15");
  DefineCampo("nitemped", "int");
  DefineCampo("extra1", "varchar", "30");
  DefineCampo("extra2", "varchar", "30");
  DefineCampo("extra3", "varchar", "30");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("tipotributo", "varchar", "1");
  DefineCampo("motivoperda", "varchar", "33");
  DefineCampo("Suframa", "double", "16,4");
  DefineCampo("Irpj", "double", "16,4");
  DefineCampo("cssl", "double", "16,4");
  DefineCampo("uea", "double", "16,4");
  DefineCampo("fmpes", "double", "16,4");
  DefineCampo("creditoestimulo", "double", "16,4");
  // These pis and cofins columns are apart from pisvpis and cofvcofins above; the table keeps both
  // sets, and writing one does not change the other.
  DefineCampo("pis", "double", "16,4");
  DefineCampo("cofins", "double", "16,4");
  DefineCampo("imp_fti", "double", "16,4");
  DefineCampo("TotalImposto", "double", "16,4");
  DefineCampo("imp_frete", "double", "16,4");
  DefineCampo("imp_siscomex", "double", "16,4");
  DefineCampo("imp_seguro", "double", "16,4");
  DefineCampo("imp_li", "double", "16,4");
  DefineCampo("imp_armazenagem", "double", "16,4");
  DefineCampo("imp_tfc", "double", "16,4");
  DefineCampo("imp_gru", "double", "16,4");
  DefineCampo("imp_juroscartacredito", "double", "16,4");
  DefineCampo("imp_diferfreteinternacional", "double", "16,4");
  DefineCampo("imp_fininp", "double", "16,4");
  DefineCampo("imp_transportelocal", "double", "16,4");
  DefineCampo("imp_desembaracoaduaneiro", "double", "16,4");
  DefineCampo("imp_ext01", "double", "16,4");
  DefineCampo("imp_ext02", "double", "16,4");
  DefineCampo("imp_ext03", "double", "16,4");
  DefineCampo("imp_ext04", "double", "16,4");
  DefineCampo("imp_ext05", "double", "16,4");
  DefineCampo("imp_ext06", "double", "16,4");
  DefineCampo("imp_ext07", "double", "16,4");
  DefineCampo("imp_ext08", "double", "16,4");
  DefineCampo("indic_producao", "varchar", "1");
  DefineCampo("indic_arrend_truc", "varchar", "1");
  DefineCampo("indicador_cancelado", "varchar", "1");
  DefineCampo("valor_cancelado", "double", "10,2");
  DefineCampo("canc_acres_item", "double", "10,2");
  DefineCampo("totalizador", "varchar", "7");
}

// The items of one product: the average cost's locked reads of a product's
// movements hold only that product's rows (vendadet has it in CodEmp).
void indexaPorProduto(const char* Tabela, TZConnection* Conexao) {
  // Gives the table an index CodEmp of two columns. It serves dethst, osdet and osdethst; vendadet
  // must not be passed, since CriaVendaDet defines an index of the same name there with ten
  // columns, and the recount relies on the wider one.
  IndexaSql("rede", QLatin1String(Tabela), "CodEmp", "codigo,Empresa", Conexao);
}

}  // namespace

// venda: one document header.
void TGenericoDb::CriaVenda(QObject*, TZConnection* Conexao) {
  // The columns of a header are the same, with the same types, in venda and movihst, though
  // declared in a different order. A column added here has to be added to CriaMoviHst as well, or
  // its value has no place when the document is archived, and rows copied between the two must be
  // matched by column name rather than by position.
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  DefineCampo("id_vendedor", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("id_fornecedor", "int");
  // Numbers identify a document within a company, so Numero is looked up together with Empresa:
  // the EmpNum index and the link from the items both use the pair.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Data", "date");
  DefineCampo("troco", "double", "16,2");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("totaltroca", "double", "16,2");
  // One character, a letter or a digit, that tells the kind of movement. The items and the grid
  // rows keep a tipo of their own, so changing the kind of a stored document means changing it in
  // those rows too; otherwise stock counts that read the items go on with the old kind.
  DefineCampo("Tipo", "varchar", "1");
  // DescontoTotal and AcrescimoTotal allow fourteen digits with four decimals, two digits fewer
  // before the point than Total, but the same precision after it.
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  // Wide enough for a note number and, in older rows, for a preparation word that
  // CorrigeDocumentos moves to status.
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  DefineCampo("Observacao", "blob");
  // Two decimals here, while Comissao in the items has four: 2.5555 in an item would be 2.56 in a
  // header. The width of six digits also limits it to 9999.99.
  DefineCampo("Comissao", "double", "6,2");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("ComissaoBase", "double", "6,2");
  // The column serves more than one purpose. A text starting with 'mesa' marks a restaurant order,
  // which CorrigeDocumentos relies on, and on the documents of a transfer it holds the number of
  // another document. Its 25 characters leave room for a whole Numero of 20.
  DefineCampo("Placa", "varchar", "25");
  // The company of the document Placa names, on the documents of a transfer
  // between companies (each names the other) and on the internal entry and
  // exit the till writes for a sale's goods of another company's stock (each
  // names the sale); else null.
  DefineCampo("EmpresaPar", "varchar", "15");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("DataRetorno", "date");
  // Twenty characters hold the three preparation words that CorrigeDocumentos moves here from nf,
  // the longest of which, ESPERANDO, has nine.
  DefineCampo("status", "varchar", "20");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  // Has the same digits as IcmsFrete, 10,4, so the duration that CorrigeDocumentos moves from that
  // column arrives without rounding.
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("Abertura", "datetime");
  DefineCampo("Mesa", "int");
  DefineCampo("QtdePessoas", "int");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("id_lojakelvor", "int");
  DefineCampo("DefeitoReclamado", "varchar", "50");
  // Stays null until the document is issued or CorrigeDocumentos finds its till movement. Null,
  // and not a zero date, is the sign that the moment is still unknown, because that update selects
  // its rows by it.
  DefineCampo("emissao", "datetime");
  DefineCampo("destinatario", "varchar", "60");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("TipoEmissaoNota", "varchar", "1");
  // Totals of the document for the three amounts that the items hold under the same names; the
  // base and the percentages exist in the items alone.
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("situacao", "varchar", "10");
  // The header has the import costs down to imp_ext08 but no imp_frete, imp_fti or imp_ext01 to
  // imp_ext04, which exist in the items alone. Code that goes through the imp_ columns cannot use
  // one list for headers and items.
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("imp_siscomex", "double", "16,4");
  DefineCampo("imp_seguro", "double", "16,4");
  DefineCampo("imp_li", "double", "16,4");
  DefineCampo("imp_armazenagem", "double", "16,4");
  DefineCampo("imp_tfc", "double", "16,4");
  DefineCampo("imp_gru", "double", "16,4");
  DefineCampo("imp_juroscartacredito", "double", "16,4");
  DefineCampo("imp_diferfreteinternacional", "double", "16,4");
  DefineCampo("imp_fininp", "double", "16,4");
  DefineCampo("imp_transportelocal", "double", "16,4");
  DefineCampo("imp_desembaracoaduaneiro", "double", "16,4");
  DefineCampo("imp_ext05", "double", "16,4");
  DefineCampo("imp_ext06", "double", "16,4");
  DefineCampo("imp_ext07", "double", "16,4");
  DefineCampo("imp_ext08", "double", "16,4");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("ccf_cvc_cbp", "varchar", "20");
  DefineCampo("coo", "varchar", "10");
  DefineCampo("coopreconta", "varchar", "8");
  DefineCampo("cerpreconta", "varchar", "8");
  DefineCampo("md5", "varchar", "255");
  // Makes the table out of the columns defined above. It has to come before the indexes and the
  // data fixes, as both name columns that the table must already have, among them PedidoDuracao
  // and QtdePessoas.
  CriaArquivoSql("rede", "venda", Conexao);
  // Serves the search for one document and the join from an item to its header. Since Empresa
  // comes first, the index also helps a search by company alone, but not one by Numero alone.
  IndexaSql("rede", "venda", "EmpNum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "venda", "EmpNF", "Empresa,NF", Conexao);
  // The movement screen lists a type newest first.
  IndexaSql("rede", "venda", "TipoData", "Tipo,Data", Conexao);
  // Finds, within a company, the documents that name a given document or table in Placa, such as
  // the other half of a transfer, without reading all the company's headers.
  IndexaSql("rede", "venda", "EmpPlaca", "Empresa,Placa", Conexao);
  IndexaSql("rede", "venda", "NumFab", "numerofabricacao", Conexao);
  // Runs last, when the table has the columns that the fixes write to. The value true includes the
  // move of the preparation status from nf, which is meant for live documents.
  CorrigeDocumentos("venda", ConexaoRede(Conexao), true);
}

// movihst: archived document headers.
void TGenericoDb::CriaMoviHst(QObject*, TZConnection* Conexao) {
  // Same columns and types as in CriaVenda, in another order. A change of width or type in one of
  // the two has to be made in the other, or a value that fits the live document may not fit the
  // archived one.
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  DefineCampo("id_vendedor", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Abertura", "datetime");
  DefineCampo("status", "varchar", "20");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("DataRetorno", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("troco", "double", "16,2");
  DefineCampo("totaltroca", "double", "16,2");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  DefineCampo("Observacao", "blob");
  DefineCampo("Comissao", "double", "6,2");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("ComissaoBase", "double", "6,2");
  // Keeps the width it has in venda, so that the number of a paired document and the 'mesa' text
  // both survive archiving; CorrigeDocumentos tests for that text here too.
  DefineCampo("Placa", "varchar", "25");
  // The company of the document Placa names, on the documents of a transfer
  // between companies (each names the other) and on the internal entry and
  // exit the till writes for a sale's goods of another company's stock (each
  // names the sale); else null.
  DefineCampo("EmpresaPar", "varchar", "15");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("Mesa", "int");
  DefineCampo("QtdePessoas", "int");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("Emissao", "datetime");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("imp_siscomex", "double", "16,4");
  DefineCampo("imp_seguro", "double", "16,4");
  DefineCampo("imp_li", "double", "16,4");
  DefineCampo("imp_armazenagem", "double", "16,4");
  DefineCampo("imp_tfc", "double", "16,4");
  DefineCampo("imp_gru", "double", "16,4");
  DefineCampo("imp_juroscartacredito", "double", "16,4");
  DefineCampo("imp_diferfreteinternacional", "double", "16,4");
  DefineCampo("imp_fininp", "double", "16,4");
  DefineCampo("imp_transportelocal", "double", "16,4");
  DefineCampo("imp_desembaracoaduaneiro", "double", "16,4");
  DefineCampo("imp_ext05", "double", "16,4");
  DefineCampo("imp_ext06", "double", "16,4");
  DefineCampo("imp_ext07", "double", "16,4");
  DefineCampo("imp_ext08", "double", "16,4");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("TipoEmissaoNota", "varchar", "1");
  DefineCampo("DefeitoReclamado", "varchar", "50");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("ccf_cvc_cbp", "varchar", "20");
  DefineCampo("coo", "varchar", "10");
  DefineCampo("coopreconta", "varchar", "8");
  DefineCampo("cerpreconta", "varchar", "8");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("situacao", "varchar", "10");
  DefineCampo("id_lojakelvor", "int");
  CriaArquivoSql("rede", "movihst", Conexao);
  // The archive has the same search by company and number as venda, so a document can be looked
  // for in both tables with the same condition. The index on numerofabricacao that venda has is
  // not made here.
  IndexaSql("rede", "movihst", "EmpNum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "movihst", "EmpNF", "Empresa,NF", Conexao);
  // The movement screen lists a type newest first.
  IndexaSql("rede", "movihst", "TipoData", "Tipo,Data", Conexao);
  // With false, the dates and the restaurant values are corrected but nf and status are left as
  // they were archived.
  CorrigeDocumentos("movihst", ConexaoRede(Conexao), false);
}

// vendadet: one item of a document, linked to its header by (Empresa, Numero).
void TGenericoDb::CriaVendaDet(QObject*, TZConnection* Conexao) {
  // The identity of the line for the tables around it: a grid row whose tabela is 'vendadet' holds
  // this number as text in id_vendadet. A line stored again under another Recno would lose its
  // size and colour quantities.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ICMS", "double", "16,4");
  // Seven decimals, as for Mva, and more than the four of the other rates; the same holds in
  // dethst and osdet, so the value passes between them without rounding.
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Reducaoicmssubstituicao", "double", "16,4");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  // Four decimals allow for goods sold by weight or measure. The quantity of a grid row has four
  // as well, so the cells of a line can add up exactly to it.
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  // The kit line whose production kit added this line (a component), else null.
  DefineCampo("RecnoKit", "int");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  // The line repeats the kind and, in Data, the date of its document. The index CodEmp holds both,
  // and so the recount of a product needs no join to venda; the price is that the values must be
  // kept equal to the header's.
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Converte", "varchar", "1");
  DefineCampo("Convertido", "varchar", "1");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Data", "date");
  DefineCampo("Natureza", "varchar", "5");
  // Differs from Empresa when the goods come from another company's stock. The line is then found
  // by the recount of that company through the index BaixaCod, and not through Empresa.
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ReducaoBase", "double", "16,4");
  // Both prazo and Qtde_vc_sd exist in vendadet and dethst but not in osdet or osdethst, so a
  // query written for all four item tables cannot name them.
  DefineCampo("prazo", "datetime");
  DefineCampo("Contagem", "varchar", "1");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("InicioServico", "datetime");
  DefineCampo("TerminoServico", "datetime");
  DefineCampo("valorfrete", "double", "16,4");
  DefineCampo("despesaaduaneira", "double", "16,4");
  DefineCampo("valorImportacao", "double", "16,4");
  // Ten characters wider than in osdet and osdethst, where situacao has twenty.
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("vbcufdest", "double", "16,4");
  DefineCampo("picmsinterPart", "double", "16,4");
  DefineCampo("pfcpufdest", "double", "16,4");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("picmsufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("picmsinter", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("modbcst", "int");
  DefineCampo("piscst", "varchar", "4");
  DefineCampo("tipodecalculopis", "varchar", "15");
  DefineCampo("pisvbc", "double", "16,4");
  DefineCampo("pisppis", "double", "16,4");
  DefineCampo("pisvpis", "double", "16,4");
  DefineCampo("pisvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculopisst", "varchar", "15");
  DefineCampo("pisstvbc", "double", "16,4");
  DefineCampo("pisstppis", "double", "16,4");
  DefineCampo("pisstvaliqprod", "double", "16,4");
  DefineCampo("pisstvpis", "double", "16,4");
  DefineCampo("tipodecalculocofins", "varchar", "15");
  DefineCampo("cofcst", "varchar", "4");
  DefineCampo("cofvbc", "double", "16,4");
  DefineCampo("cofpcofins", "double", "16,4");
  DefineCampo("cofvcofins", "double", "16,4");
  DefineCampo("cofvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculocofinsst", "varchar", "15");
  DefineCampo("cofstvbc", "double", "16,4");
  DefineCampo("cofstpcofins", "double", "16,4");
  DefineCampo("cofstvcofins", "double", "16,4");
  DefineCampo("cofstvaliqprod", "double", "16,4");
  DefineCampo("vl_pis_ret", "double", "16,4");
  DefineCampo("vl_cofins_ret", "double", "16,4");
  DefineCampo("nat_bc_cred", "varchar", "2");
  DefineCampo("pis_nat_retencao", "varchar", "2");
  DefineCampo("cofins_nat_retencao", "varchar", "2");
  DefineCampo("xped", "varchar", "15");
  DefineCampo("nitemped", "int");
  DefineCampo("extra1", "varchar", "30");
  DefineCampo("extra2", "varchar", "30");
  DefineCampo("extra3", "varchar", "30");
  // A column separate from VlAcrescimo; a line can hold both, so neither may be dropped as a
  // duplicate of the other.
  DefineCampo("ValorAcrescimo", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("tipotributo", "varchar", "1");
  DefineCampo("motivoperda", "varchar", "33");
  DefineCampo("Suframa", "double", "16,4");
  DefineCampo("Irpj", "double", "16,4");
  DefineCampo("cssl", "double", "16,4");
  DefineCampo("uea", "double", "16,4");
  DefineCampo("fmpes", "double", "16,4");
  DefineCampo("creditoestimulo", "double", "16,4");
  DefineCampo("pis", "double", "16,4");
  DefineCampo("cofins", "double", "16,4");
  DefineCampo("imp_fti", "double", "16,4");
  DefineCampo("imp_ext01", "double", "16,4");
  DefineCampo("imp_ext02", "double", "16,4");
  DefineCampo("imp_ext03", "double", "16,4");
  DefineCampo("imp_ext04", "double", "16,4");
  DefineCampo("TotalImposto", "double", "16,4");
  DefineCampo("imp_frete", "double", "16,4");
  DefineCampo("imp_siscomex", "double", "16,4");
  DefineCampo("imp_seguro", "double", "16,4");
  DefineCampo("imp_li", "double", "16,4");
  DefineCampo("imp_armazenagem", "double", "16,4");
  DefineCampo("imp_tfc", "double", "16,4");
  DefineCampo("imp_gru", "double", "16,4");
  DefineCampo("imp_juroscartacredito", "double", "16,4");
  DefineCampo("imp_diferfreteinternacional", "double", "16,4");
  DefineCampo("imp_fininp", "double", "16,4");
  DefineCampo("imp_transportelocal", "double", "16,4");
  DefineCampo("imp_desembaracoaduaneiro", "double", "16,4");
  DefineCampo("imp_ext05", "double", "16,4");
  DefineCampo("imp_ext06", "double", "16,4");
  DefineCampo("imp_ext07", "double", "16,4");
  DefineCampo("imp_ext08", "double", "16,4");
  DefineCampo("indic_producao", "varchar", "1");
  DefineCampo("indic_arrend_truc", "varchar", "1");
  DefineCampo("indicador_cancelado", "varchar", "1");
  DefineCampo("canc_acres_item", "double", "10,2");
  DefineCampo("valor_cancelado", "double", "10,2");
  DefineCampo("totalizador", "varchar", "7");
  DefineCampo("Qtde_vc_sd", "double", "16,4");
  DefineCampo("qtd_cancelado", "double", "10,2");
  DefineCampo("mesaorigem", "varchar", "4");
  DefineCampo("md5", "varchar", "255");
  // The definitions gathered since the start of the routine become vendadet here. The list must
  // agree with the one in CriaDetHst, which declares the same columns in a different order.
  CriaArquivoSql("rede", "vendadet", Conexao);
  // Here Numero comes first, unlike in the header's EmpNum. For the pair the order makes no
  // difference, but this index can also serve a search by Numero alone.
  IndexaSql("rede", "vendadet", "NumEmp", "Numero,Empresa", Conexao);
  // With codigo added, one product within a document is found without going through its other
  // lines; the next index does the same for the supplier's code.
  IndexaSql("rede", "vendadet", "NumEmpcod", "Numero,Empresa,codigo", Conexao);
  IndexaSql("rede", "vendadet", "NumEmpcodfor", "Numero,Empresa,codigofornecedor", Conexao);
  // The list filtered by a product looks its items up by code; the recount of a
  // company's products reads their items from this index alone, in time of
  // those items however many rows the other companies have.
  IndexaSql("rede", "vendadet", "CodEmp",
            "codigo,Empresa,tipo,data,EmpresaBaixa,unidade,lote,qtde,qtderelacionada,Numero", Conexao);
  // A company's recount finds the items other companies took from its stock.
  IndexaSql("rede", "vendadet", "BaixaCod", "EmpresaBaixa,codigo", Conexao);
  // Works on the stored table, so it follows CriaArquivoSql. It is run for the four item tables,
  // vendadet, dethst, osdet and osdethst, and takes the network connection that ConexaoRede gives
  // for Conexao.
  AlteraTiposImposto("vendadet", ConexaoRede(Conexao));
}

// dethst: archived items.
void TGenericoDb::CriaDetHst(QObject*, TZConnection* Conexao) {
  // Holds the same columns and types as vendadet, so an archived line loses no value. The order of
  // declaration differs from that of vendadet: copy rows with the column names written out, or
  // values end up in the wrong columns.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("IcmsSubstituicao", "double", "16,7");
  DefineCampo("Reducaoicmssubstituicao", "double", "16,4");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  // Same digits as in vendadet; a narrower column would change the quantity of an archived line,
  // and with it stock and cost worked out from the history.
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  // The kit line whose production kit added this line (a component), else null.
  DefineCampo("RecnoKit", "int");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Converte", "varchar", "1");
  DefineCampo("Convertido", "varchar", "1");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Data", "date");
  DefineCampo("Natureza", "varchar", "5");
  // Kept in the archive too, so that it is still known from which company's stock the goods of an
  // old document came.
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("prazo", "datetime");
  DefineCampo("Contagem", "varchar", "1");
  DefineCampo("Iss", "double", "16,4");
  DefineCampo("InicioServico", "datetime");
  DefineCampo("TerminoServico", "datetime");
  DefineCampo("valorfrete", "double", "16,4");
  DefineCampo("despesaaduaneira", "double", "16,4");
  DefineCampo("valorImportacao", "double", "16,4");
  // Thirty characters, as in vendadet; shortening it to the twenty of osdet would cut texts that
  // the live table accepts.
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("Qtde_vc_sd", "double", "16,4");
  DefineCampo("qtd_cancelado", "double", "10,2");
  DefineCampo("mesaorigem", "varchar", "4");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("piscst", "varchar", "4");
  DefineCampo("tipodecalculopis", "varchar", "15");
  DefineCampo("pisvbc", "double", "16,4");
  DefineCampo("pisppis", "double", "16,4");
  DefineCampo("pisvpis", "double", "16,4");
  DefineCampo("pisvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculopisst", "varchar", "15");
  DefineCampo("pisstvbc", "double", "16,4");
  DefineCampo("pisstppis", "double", "16,4");
  DefineCampo("pisstvaliqprod", "double", "16,4");
  DefineCampo("pisstvpis", "double", "16,4");
  DefineCampo("tipodecalculocofins", "varchar", "15");
  DefineCampo("cofcst", "varchar", "4");
  DefineCampo("cofvbc", "double", "16,4");
  DefineCampo("cofpcofins", "double", "16,4");
  DefineCampo("cofvcofins", "double", "16,4");
  DefineCampo("cofvaliqprod", "double", "16,4");
  DefineCampo("tipodecalculocofinsst", "varchar", "15");
  DefineCampo("cofstvbc", "double", "16,4");
  DefineCampo("cofstpcofins", "double", "16,4");
  DefineCampo("cofstvcofins", "double", "16,4");
  DefineCampo("cofstvaliqprod", "double", "16,4");
  DefineCampo("vl_pis_ret", "double", "16,4");
  DefineCampo("vl_cofins_ret", "double", "16,4");
  DefineCampo("nat_bc_cred", "varchar", "2");
  DefineCampo("pis_nat_retencao", "varchar", "2");
  DefineCampo("cofins_nat_retencao", "varchar", "2");
  DefineCampo("ValorAcrescimo", "double", "16,4");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("xped", "varchar", "15");
  DefineCampo("nitemped", "int");
  DefineCampo("vbcufdest", "double", "16,4");
  DefineCampo("picmsinterPart", "double", "16,4");
  DefineCampo("pfcpufdest", "double", "16,4");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("picmsufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("picmsinter", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("modbcst", "int");
  DefineCampo("extra1", "varchar", "30");
  DefineCampo("extra2", "varchar", "30");
  DefineCampo("extra3", "varchar", "30");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("tipotributo", "varchar", "1");
  DefineCampo("motivoperda", "varchar", "33");
  DefineCampo("Suframa", "double", "16,4");
  DefineCampo("Irpj", "double", "16,4");
  DefineCampo("cssl", "double", "16,4");
  DefineCampo("uea", "double", "16,4");
  DefineCampo("fmpes", "double", "16,4");
  DefineCampo("creditoestimulo", "double", "16,4");
  DefineCampo("pis", "double", "16,4");
  DefineCampo("cofins", "double", "16,4");
  DefineCampo("imp_fti", "double", "16,4");
  DefineCampo("TotalImposto", "double", "16,4");
  DefineCampo("imp_frete", "double", "16,4");
  DefineCampo("imp_siscomex", "double", "16,4");
  DefineCampo("imp_seguro", "double", "16,4");
  DefineCampo("imp_li", "double", "16,4");
  DefineCampo("imp_armazenagem", "double", "16,4");
  DefineCampo("imp_tfc", "double", "16,4");
  DefineCampo("imp_gru", "double", "16,4");
  DefineCampo("imp_juroscartacredito", "double", "16,4");
  DefineCampo("imp_diferfreteinternacional", "double", "16,4");
  DefineCampo("imp_fininp", "double", "16,4");
  DefineCampo("imp_transportelocal", "double", "16,4");
  DefineCampo("imp_desembaracoaduaneiro", "double", "16,4");
  DefineCampo("imp_ext01", "double", "16,4");
  DefineCampo("imp_ext02", "double", "16,4");
  DefineCampo("imp_ext03", "double", "16,4");
  DefineCampo("imp_ext04", "double", "16,4");
  DefineCampo("imp_ext05", "double", "16,4");
  DefineCampo("imp_ext06", "double", "16,4");
  DefineCampo("imp_ext07", "double", "16,4");
  DefineCampo("imp_ext08", "double", "16,4");
  DefineCampo("totalizador", "varchar", "7");
  DefineCampo("indicador_cancelado", "varchar", "1");
  DefineCampo("indic_producao", "varchar", "1");
  DefineCampo("indic_arrend_truc", "varchar", "1");
  DefineCampo("valor_cancelado", "double", "10,2");
  DefineCampo("canc_acres_item", "double", "10,2");
  CriaArquivoSql("rede", "dethst", Conexao);
  IndexaSql("rede", "dethst", "NumEmp", "Numero,Empresa", Conexao);
  // The archive gets the two-column CodEmp, not the wide one of vendadet. It narrows a search to
  // the rows of one product and company, and the remaining columns are then read from the table
  // itself.
  indexaPorProduto("dethst", Conexao);
  AlteraTiposImposto("dethst", ConexaoRede(Conexao));
}

// Adds the product index to item tables that already exist, without defining their columns or
// running the rest of their routines. It repeats what CriaDetHst, CriaOsDet and CriaOsDetHst do
// when they make the tables, so it and they have to agree on the index, which is why all of them
// go through indexaPorProduto.
void TGenericoDb::IndexaItensPorProduto(TZConnection* Conexao) {
  // The list leaves out vendadet because its own CodEmp has more columns. Looking for the recno
  // column serves as the test that the table exists, since all three tables define it: a table not
  // yet made is skipped here and gets the index from its own routine.
  for (const char* t : {"dethst", "osdet", "osdethst"})
    if (TemColuna(ConexaoRede(Conexao), QLatin1String(t), QStringLiteral("recno"))) indexaPorProduto(t, Conexao);
}

// Indexes the grid rows by cell, for searches that start from a size and colour and not from a
// line. The index id_venid_gra cannot serve them, because id_grade is its second column and the
// first, id_vendadet, would be unknown. CriaGradeMovimento calls this within its own run, so the
// index is defined in one place for both uses.
void TGenericoDb::IndexaGradeMovimentoCelula(TZConnection* Conexao) {
  IndexaSql("rede", "grademovimento", "id_grade", "id_grade", Conexao);
}

namespace {

// Rows stored before their line's table was kept: told it from what they hold.
void daATabelaAsGradesAntigas(TZConnection* BancoRede) {
  // An item in progress at a till or counter: the workstation's number followed
  // by its work row's recno (or "-novo"), without a document.
  SqlRepete(
      "update grademovimento set tabela='itbalcao',id_vendadet=if(substring(id_vendadet,char_length(maquina)+1)="
      "'-novo','novo',substring(id_vendadet,char_length(maquina)+1)) where tabela is null and "
      "coalesce(numero,'')='' and coalesce(maquina,'')<>'' and left(id_vendadet,char_length(maquina))=maquina",
      BancoRede);
  // The stock adjustment's cells, under the product's code.
  SqlRepete(
      "update grademovimento set tabela='ajuste' where tabela is null and numero<>'' and numero=id_vendadet and "
      "codigo=id_vendadet",
      BancoRede);
  // A counter note waiting at the till: its number followed by the counter's row.
  SqlRepete(
      "update grademovimento set tabela='ittrans' where tabela is null and numero<>'' and "
      "left(id_vendadet,char_length(numero))=numero and exists (select 1 from transito where "
      "transito.numero=grademovimento.numero and transito.empresa=grademovimento.empresa)",
      BancoRede);
  // The rest by the kind of the movement, as the grid window writes it.
  SqlRepete(
      "update grademovimento set tabela=case when tipo in ('0','3') then 'osdet' when tipo='Z' then 'produtos' "
      "else 'vendadet' end where tabela is null",
      BancoRede);
}

}  // namespace

// grademovimento: the quantity of one size/colour cell (id_grade, a row of the grid table grade of) within one movement
// item, the line named by tabela and id_vendadet (db/GradeMovimentoLinha.h).
void TGenericoDb::CriaGradeMovimento(QObject*, TZConnection* Conexao) {
  // Statements written out in full run on this connection, while CriaArquivoSql and IndexaSql are
  // given Conexao and the name "rede".
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An empty table is always rebuilt with the current columns.
  if (Vazia("grademovimento", "recno", BancoRede)) SqlRepete("drop table if exists grademovimento", BancoRede);
  // The definitions start after the possible drop above, so the table is made afresh from this
  // list when it held no rows. A table with rows is kept, and the fixes further down bring its
  // contents into line.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  // Its length matters here: for a row in progress, id_vendadet once began with this text, and the
  // fix for old rows uses char_length(maquina) to find where the row number starts.
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  // Text, although it mostly holds a number, because it must also take 'novo' for a line not yet
  // stored, a product code for a stock adjustment, or a note number followed by a row number. What
  // it means depends on tabela, so the two are to be read together.
  DefineCampo("id_vendadet", "varchar", "20");
  DefineCampo("id_grade", "int");
  // The kind of movement as the grid row knows it. It is stored apart from the line's own tipo and
  // can lag behind it: the last fix in this routine finds rows still marked 'H' whose line is
  // already 'J'.
  DefineCampo("tipo", "varchar", "1");
  // Six digits before the point, so up to 999999.9999, while a line's Qtde allows twelve.
  DefineCampo("qtde", "double", "10,4");
  // Ten characters are enough for the names written here, such as 'itbalcao', 'vendadet' and
  // 'produtos', of eight letters each. Another table with a longer name would need a wider column.
  // Null marks a row stored before the column was kept.
  DefineCampo("tabela", "varchar", "10");
  {
    // Also run on its own at the start: a new table gets its index in the statement that makes it.
    kv::criador::Rotina rotina;
    // The braces limit the life of rotina to the making of the table and its indexes. They close
    // before the first row is read, so the table is complete when the checks and fixes below run.
    CriaArquivoSql("rede", "grademovimento", Conexao);
    // Starts with the line, then the cell, so it serves both the reading of all cells of a line
    // and the search for one of them. As id_vendadet can be equal for lines of different tables, a
    // query still has to compare tabela.
    IndexaSql("rede", "grademovimento", "id_venid_gra", "id_vendadet,id_grade", Conexao);
    // A workstation's rows in progress, and the rows still to be told their table.
    IndexaSql("rede", "grademovimento", "tabela_maquina", "tabela,maquina", Conexao);
    // Called inside the block so that this index is gathered together with the others, under the
    // same rotina.
    IndexaGradeMovimentoCelula(Conexao);
  }
  // With no rows there is nothing to correct, and the updates below, two of which join vendadet,
  // are spared. This is the case right after a new table is made.
  if (!TemLinha(BancoRede, "select recno from grademovimento limit 0,1")) return;
  // Fills in the document of rows that hold just their line: a row with id_vendadet 1500 and no
  // numero takes empresa, numero, maquina and codigo from the item with recno 1500. The test on
  // tabela keeps out rows of other tables, whose number 1500 is another line. This must precede
  // the choice of tabela below, which takes a missing numero as a sign of an item still in
  // progress.
  SqlRepete(
      "update grademovimento inner join vendadet on vendadet.recno=grademovimento.id_vendadet "
      "set grademovimento.empresa=vendadet.empresa,grademovimento.numero=vendadet.numero,"
      "grademovimento.maquina=vendadet.maquina,grademovimento.codigo=vendadet.codigo "
      "where grademovimento.numero is null and "
      "(grademovimento.tabela is null or grademovimento.tabela='vendadet')",
      BancoRede);
  // The check spares four updates once all rows have a tabela. The called function goes from the
  // particular cases to the general one, and each step takes rows still null, so the first match
  // decides. Without a numero, maquina '07' and id_vendadet '07351' give 'itbalcao' and '351', and
  // '07-novo' gives 'novo'. The last step has an else, so no row remains null and the next run
  // stops at this check.
  if (TemLinha(BancoRede, "select recno from grademovimento where tabela is null limit 0,1"))
    daATabelaAsGradesAntigas(BancoRede);
  // The rows of an expired reservation discarded before its grid went with it:
  // left under the reservation's number as its rows, they kept its units out of
  // their cells for good. They go on under their line's number as a discarded
  // reservation's, which hold no goods.
  SqlRepete(
      "update grademovimento inner join vendadet on vendadet.recno=grademovimento.id_vendadet and "
      "vendadet.empresa=grademovimento.empresa set grademovimento.numero=vendadet.numero,grademovimento.tipo='J' "
      "where grademovimento.tabela='vendadet' and grademovimento.tipo='H' and vendadet.tipo='J'",
      BancoRede);
}

// ittrans: one item of a note that the counter sends to the till.
void TGenericoDb::CriaItTrans(QObject*, TZConnection* Conexao) {
  // A grid row with tabela 'ittrans' belongs to a line of this table, and its id_vendadet is made
  // of the note's number followed by the counter's row. Searching the grid by this number alone
  // would therefore miss it.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  // The product's whole description, as the register and the counter's sale hold it.
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  // Same digits as in vendadet, as are Qtde, Total and the prices, so the till can take over the
  // counter's figures without rounding.
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Checado", "varchar", "2");
  DefineCampo("TipoProduto", "varchar", "1");
  DefineCampo("TipoPreco", "varchar", "1");
  // Travels with the item from the counter, so the till knows which company's stock the goods
  // leave when that is not the company of the note.
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  // Note the order of the words: the item tables of the documents have a column ReducaoBase with
  // the same digits. Copying by equal names would not pair the two, so the value has to be
  // assigned explicitly.
  DefineCampo("BaseReducao", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("Lote", "varchar", "10");
  // No index is defined for this table here, unlike the item tables of stored documents.
  CriaArquivoSql("rede", "ittrans", Conexao);
}

// transfere: the work table of the transfer of products between two companies of the group, one row per product of the
// origin company, with the balances of both companies and the suggested quantity; all workstations share it.
void TGenericoDb::CriaTransfere(QObject*, TZConnection* Conexao) {
  // The rows carry no company and no workstation. The two companies appear just as the endings
  // Origem and Destino of the columns, so a row by itself does not tell for which pair of
  // companies it was filled.
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("transfere", "char", "1");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Fornecedor", "varchar", "60");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("minimoOrigem", "double", "16,4");
  DefineCampo("SaldoOrigem", "double", "16,4");
  // The origin has this column besides its balance, and the destination has no such counterpart.
  // SaldoOrigem and DisponivelOrigem are separate figures, so a quantity offered for transfer
  // should not be taken from one on the assumption that it equals the other.
  DefineCampo("DisponivelOrigem", "double", "16,4");
  DefineCampo("minimoDestino", "double", "16,4");
  DefineCampo("SaldoDestino", "double", "16,4");
  // Four decimals, like the balances and minimums beside it, so a suggestion worked out from them
  // is not rounded on storing.
  DefineCampo("sugestao", "double", "16,4");
  DefineCampo("Peso", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  CriaArquivoSql("rede", "transfere", Conexao);
}

// motivocancela: one cancellation reason (Descricao), edited in the lookup-table administration screen.
void TGenericoDb::CriaMotivoCancela(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "30");
  CriaArquivoSql("rede", "motivocancela", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The three starting reasons are added just when the table has no rows. A list that the user has
  // changed is left alone as long as one reason remains; if all of them are deleted, the three
  // come back the next time this runs.
  if (Vazia("motivocancela", "recno", BancoRede))
    Semeia(BancoRede, "motivocancela", "Descricao", {{"Custos"}, {"Suporte nao atende"}, {"Demora resolver bugs"}});
}

// os: one service order or quotation header.
void TGenericoDb::CriaOs(QObject*, TZConnection* Conexao) {
  // Compared with venda, this header adds NumeroPAF, PrevisaoServico, ConclusaoServico,
  // TipoServico and Km, and lacks EmpresaPar, id_lojakelvor and the imp_ columns. Code shared by
  // the two kinds of document can name only what both have. The list must stay equal to that of
  // CriaOsHst, which differs in order alone.
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  DefineCampo("id_Vendedor", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("NumeroPAF", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("status", "varchar", "20");
  DefineCampo("Abertura", "datetime");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("DataRetorno", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("troco", "double", "16,2");
  DefineCampo("totaltroca", "double", "16,2");
  DefineCampo("Total", "double", "16,4");
  // The digits '0' and '3' belong to documents whose lines are in osdet: the fix for old grid rows
  // in grademovimento relies on this to choose their table.
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  DefineCampo("Observacao", "blob");
  DefineCampo("Comissao", "double", "6,2");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("ComissaoBase", "double", "6,2");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("PrevisaoServico", "datetime");
  DefineCampo("ConclusaoServico", "datetime");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("DefeitoReclamado", "varchar", "50");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  // Holds the description of the service type itself, not its Recno, so renaming a type in tiposer
  // does not change stored orders. Its width equals that of tiposer.Descricao, and the two have to
  // be widened together, here and in oshst.
  DefineCampo("TipoServico", "varchar", "20");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("Km", "int");
  DefineCampo("Emissao", "datetime");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("TipoEmissaoNota", "varchar", "1");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("ccf_cvc_cbp", "varchar", "20");
  DefineCampo("coo", "varchar", "10");
  DefineCampo("coopreconta", "varchar", "8");
  DefineCampo("cerpreconta", "varchar", "8");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("Mesa", "int");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("situacao", "varchar", "10");
  DefineCampo("QtdePessoas", "int");
  // Unlike venda and movihst, the service order headers get no CorrigeDocumentos afterwards.
  CriaArquivoSql("rede", "os", Conexao);
  // The pair by which osdet finds its header, with the company first as in venda.
  IndexaSql("rede", "os", "empnum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "os", "EmpNF", "Empresa,NF", Conexao);
  // The same index as in venda and movihst, so a list of one kind of document by date works alike
  // on service orders and quotations.
  IndexaSql("rede", "os", "TipoData", "Tipo,Data", Conexao);
  // Starts with the company and is meant for a search by numerofabricacao within it, whereas venda
  // has that column indexed by itself.
  IndexaSql("rede", "os", "EmpNumFab", "empresa,numerofabricacao", Conexao);
  IndexaSql("rede", "os", "NumEmpcodfor", "Numero,Empresa,numerofabricacao", Conexao);
}

// oshst: archived service order and quotation headers.
void TGenericoDb::CriaOsHst(QObject*, TZConnection* Conexao) {
  // Same columns and types as in os, though Empresa, status and situacao, among others, stand in
  // other places. A column added to one table has to be added to the other, and rows are to be
  // copied by column name.
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  DefineCampo("id_Vendedor", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("id_fornecedor", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("NumeroPAF", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Abertura", "datetime");
  DefineCampo("status", "varchar", "20");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("DataRetorno", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("troco", "double", "16,2");
  DefineCampo("totaltroca", "double", "16,2");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("RPS", "varchar", "10");
  DefineCampo("Observacao", "blob");
  DefineCampo("Comissao", "double", "6,2");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("ComissaoBase", "double", "6,2");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("cnf", "varchar", "10");
  DefineCampo("Frete", "double", "14,4");
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("PrevisaoServico", "datetime");
  DefineCampo("ConclusaoServico", "datetime");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("DefeitoReclamado", "varchar", "50");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  // Twenty characters, as in os and in tiposer.Descricao, so a type name is archived whole.
  DefineCampo("TipoServico", "varchar", "20");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("Km", "int");
  DefineCampo("Emissao", "datetime");
  DefineCampo("TipoNota", "varchar", "1");
  DefineCampo("Protocolo", "varchar", "60");
  DefineCampo("Danfe", "varchar", "150");
  DefineCampo("LoteRecibo", "int");
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("ValorFidelidade", "double", "16,4");
  DefineCampo("TipoEmissaoNota", "varchar", "1");
  DefineCampo("vfcpufdest", "double", "16,4");
  DefineCampo("vicmsufdest", "double", "16,4");
  DefineCampo("vicmsufremet", "double", "16,4");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("ccf_cvc_cbp", "varchar", "20");
  DefineCampo("coo", "varchar", "10");
  DefineCampo("coopreconta", "varchar", "8");
  DefineCampo("cerpreconta", "varchar", "8");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("servinss", "double", "16,4");
  DefineCampo("servpis", "double", "16,4");
  DefineCampo("servcofins", "double", "16,4");
  DefineCampo("servir", "double", "16,4");
  DefineCampo("servcsll", "double", "16,4");
  DefineCampo("userAltBaseReg", "varchar", "1");
  DefineCampo("Mesa", "int");
  DefineCampo("PedidoInicio", "datetime");
  DefineCampo("PedidoFim", "datetime");
  DefineCampo("PedidoDuracao", "double", "10,4");
  DefineCampo("QtdePessoas", "int");
  DefineCampo("situacao", "varchar", "10");
  CriaArquivoSql("rede", "oshst", Conexao);
  // The archive is searched by the same pair as the live table. The two indexes of os on
  // numerofabricacao are not made here.
  IndexaSql("rede", "oshst", "EmpNum", "Empresa,Numero", Conexao);
  IndexaSql("rede", "oshst", "EmpNF", "Empresa,NF", Conexao);
  IndexaSql("rede", "oshst", "TipoData", "Tipo,Data", Conexao);
}

// osdet: one item of a service order or quotation, linked to its header by (Empresa, Numero).
void TGenericoDb::CriaOsDet(QObject*, TZConnection* Conexao) {
  // Defines the columns for the CriaArquivoSql that follows at once; nothing that defines or makes
  // another table may be put between the two calls.
  CamposOsDet();
  CriaArquivoSql("rede", "osdet", Conexao);
  // One index for the lines of a document, against three in vendadet; a search by product code
  // inside a document goes through the lines of that document.
  IndexaSql("rede", "osdet", "NumEmp", "Numero,Empresa", Conexao);
  // Needs the table to exist, so it follows CriaArquivoSql. IndexaItensPorProduto adds the same
  // index to tables made before.
  indexaPorProduto("osdet", Conexao);
  AlteraTiposImposto("osdet", ConexaoRede(Conexao));
}

// osdethst: archived service order and quotation items.
void TGenericoDb::CriaOsDetHst(QObject*, TZConnection* Conexao) {
  // Calling the same routine as CriaOsDet gives the archive the same columns in the same order,
  // which the two hand-written lists of vendadet and dethst do not guarantee.
  CamposOsDet();
  CriaArquivoSql("rede", "osdethst", Conexao);
  IndexaSql("rede", "osdethst", "NumEmp", "Numero,Empresa", Conexao);
  // The history is read by product as well as by document, so the archived lines get both indexes,
  // like the live ones.
  indexaPorProduto("osdethst", Conexao);
  AlteraTiposImposto("osdethst", ConexaoRede(Conexao));
}

// TipoSer: one service type (Descricao), offered for the TipoServico of os and edited in the lookup-table
// administration screen.
void TGenericoDb::CriaTipoSer(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The width is that of TipoServico in os and oshst, where the chosen description is stored; a
  // longer one could be kept here but would not fit there.
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "tiposer", Conexao);
  // Allows the types to be read in order of description, or one to be found by it, without sorting
  // or reading the whole table.
  IndexaSql("rede", "tiposer", "Descricao", "Descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Adds the four starting types to an empty table. As with the cancellation reasons, a list with
  // at least one row is left as the user made it, and a list emptied completely gets the four
  // types again on the next run.
  if (Vazia("tiposer", "descricao", BancoRede))
    Semeia(BancoRede, "tiposer", "descricao", {{"GARANTIA"}, {"CONTRATO"}, {"REVISÃO"}, {"MANUTENÇÃO"}});
}
