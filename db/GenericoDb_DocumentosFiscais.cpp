// Table routines. Electronic fiscal documents and the tables of the purchase import.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// danfe: one NF-e or NFC-e issued by the company.
void TGenericoDb::CriaDanfe(QObject*, TZConnection* Conexao) {
  // DefineCampo takes no table name, so the columns gather in shared state until CriaArquivoSql
  // names the table they belong to. A DefineCampo placed after that call, or a call for another
  // table put in between, would send columns to the wrong table.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("cliente", "varchar", "60");
  DefineCampo("NotaFiscal", "varchar", "10");
  DefineCampo("Danfe", "varchar", "150");
  // The XML goes into longblob because a plain blob ends at 65,535 bytes, which a note with many
  // items can exceed. The cancelled XML has its own column, so storing it does not overwrite the
  // first one.
  DefineCampo("xmlx", "longblob");
  DefineCampo("xmlx_cancelado", "longblob");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("ambiente", "varchar", "20");
  DefineCampo("autorizacao", "varchar", "20");
  DefineCampo("nRegDPEC", "varchar", "70");
  DefineCampo("DhRegDPEC", "varchar", "20");
  DefineCampo("DataHora", "datetime");
  DefineCampo("TipoNfcNfe", "varchar", "3");
  DefineCampo("QtTentou", "int");
  // The table has to exist with its columns before the indexes and the update below can refer to
  // them.
  CriaArquivoSql("rede", "danfe", Conexao);
  // The third argument names the index and the fourth lists its columns. With empresa first, a
  // search has to give the company to use the index; a search by NotaFiscal alone cannot seek in
  // it.
  IndexaSql("rede", "danfe", "NotaFiscal", "empresa,NotaFiscal", Conexao);
  IndexaSql("rede", "danfe", "Danfe", "empresa,Danfe", Conexao);
  IndexaSql("rede", "danfe", "numero", "empresa,numero", Conexao);
  // Rows with no environment count as production. The test is for null, so an empty text or
  // another environment is left as it is, and a second run finds nothing more to change. It must
  // follow CriaArquivoSql, as it reads and writes the ambiente column.
  Sql("update danfe set ambiente='Producao' where ambiente is null", ConexaoRede(Conexao));
}

// danfecc: one correction letter (CC-e event) of an NF-e.
void TGenericoDb::CriaDanfecc(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The letter is tied to its NF-e by this text, which has the same 150 characters as danfe.Danfe.
  // Changing the length of one without the other could cut the value and break the match.
  DefineCampo("danfe", "varchar", "150");
  DefineCampo("Correcao", "varchar", "1000");
  // An NF-e can have several correction letters, told apart by this sequence number. Under the
  // CC-e rules the newest letter replaces the earlier ones, so its text has to carry every
  // correction still in force.
  DefineCampo("nSeqEvento", "int");
  DefineCampo("xmlResp", "longblob");
  CriaArquivoSql("rede", "danfecc", Conexao);
  IndexaSql("rede", "danfecc", "Danfecc", "Danfe", Conexao);
}

// enderecodanfe: the pick-up place (retiradaentrada 1) or the delivery place (retiradaentrada 2) of the NF-e of one
// movement.
void TGenericoDb::CriaEnderecoDanfe(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("id_clifor", "int");
  DefineCampo("tabelacadastro", "varchar", "15");
  DefineCampo("tabelamov", "varchar", "15");
  DefineCampo("id_movimento", "int");
  DefineCampo("retiradaentrada", "int");
  CriaArquivoSql("rede", "enderecodanfe", Conexao);
  // The three columns together pick one place. For movement 10, retiradaentrada 1 and 2 are
  // separate entries, and the same number 10 under another tabelamov stays apart from both.
  IndexaSql("rede", "enderecodanfe", "indmovtabmov", "id_movimento,tabelamov,retiradaentrada", Conexao);
}

// danfemanifesto: one NF-e issued by a supplier to the company, found through the tax authority's document
// distribution.
void TGenericoDb::CriaDanfeManifesto(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Fifteen characters hold the 14 digits of a CNPJ, but not its punctuated form, which takes 18.
  // Values written here or compared with this column must therefore be without punctuation.
  DefineCampo("fornec_cnpj", "varchar", "15");
  DefineCampo("fornec_ie", "varchar", "15");
  DefineCampo("dhEmi", "datetime");
  DefineCampo("situacao", "varchar", "15");
  DefineCampo("xml", "longblob");
  // The number of an NF-e has at most nine digits, so even 999,999,999 fits in an int, whose limit
  // is 2,147,483,647.
  DefineCampo("nf", "int");
  // The access key of an NF-e has exactly 44 digits, so the column has no room for a prefix such
  // as "NFe".
  DefineCampo("chavedfe", "varchar", "44");
  DefineCampo("cstat", "int");
  DefineCampo("nsu", "int");
  DefineCampo("manifdestconfirmacao", "varchar", "1");
  CriaArquivoSql("rede", "danfemanifesto", Conexao);
  IndexaSql("rede", "danfemanifesto", "empcodse", "empresa,fornec_cnpj", Conexao);
  // The access key identifies one NF-e across all issuers, so this index needs no company in
  // front, unlike the other two.
  IndexaSql("rede", "danfemanifesto", "empcodbarse", "chavedfe", Conexao);
  // The tax authority numbers the distributed documents separately for each interested party, so
  // an nsu has meaning only together with its company. With empresa first, the highest nsu of one
  // company can be read from the end of its range in the index.
  IndexaSql("rede", "danfemanifesto", "empnsu", "empresa,nsu", Conexao);
}

// danfeCFe: one SAT CF-e issued for a sale.
void TGenericoDb::CriaDanfeCFe(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("data", "date");
  DefineCampo("DataHora", "datetime");
  DefineCampo("DataHoraCancel", "datetime");
  DefineCampo("cliente", "varchar", "60");
  DefineCampo("cnf", "varchar", "6");
  DefineCampo("NR_SAT", "varchar", "60");
  // The key has 44 digits; with the prefix "CFe" it takes 47 characters, which still fits.
  DefineCampo("CHV_CFE", "varchar", "50");
  // The XML of the sale, the authorised one and the cancelled one have a column each, so a later
  // stage can be stored without losing an earlier one.
  DefineCampo("xmlvenda", "longblob");
  DefineCampo("xmlautorizado", "longblob");
  DefineCampo("xmlcancelado", "longblob");
  DefineCampo("ambiente", "varchar", "20");
  // The table name is all in lower case, unlike the name in the comment above. Where the MySQL
  // server treats table names as case-sensitive, queries must spell it danfecfe.
  CriaArquivoSql("rede", "danfecfe", Conexao);
  IndexaSql("rede", "danfecfe", "empcnf", "empresa,cnf", Conexao);
  IndexaSql("rede", "danfecfe", "empchv", "empresa,CHV_CFE", Conexao);
  IndexaSql("rede", "danfecfe", "empnum", "empresa,numero", Conexao);
}

// danfemdfe: one MDF-e (electronic cargo manifest).
void TGenericoDb::CriaDanfeMdfe(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_mdfe", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("serie", "varchar", "3");
  DefineCampo("nf", "varchar", "25");
  DefineCampo("id_veiculo", "int");
  DefineCampo("rntrc", "varchar", "15");
  DefineCampo("ciot", "varchar", "15");
  DefineCampo("emissao", "datetime");
  DefineCampo("inicioviagem", "datetime");
  DefineCampo("uf", "varchar", "2");
  DefineCampo("ufdescarregamento", "varchar", "2");
  DefineCampo("emitprestaservicotransp", "varchar", "30");
  DefineCampo("modalidade", "varchar", "12");
  DefineCampo("autorizacao", "varchar", "20");
  DefineCampo("codagendamentoporto", "varchar", "20");
  DefineCampo("ambiente", "varchar", "20");
  // The 44-digit key with the prefix "MDFe" takes 48 characters and fits.
  DefineCampo("CHV_MDFe", "varchar", "50");
  // The size 10,4 means ten digits in all, four of them decimals, so the largest value is
  // 999,999.9999. The same limit holds for the weight in the next column.
  DefineCampo("valortotalcarga", "double", "10,4");
  DefineCampo("pesototalcarga", "double", "10,4");
  DefineCampo("undmedidapeso", "varchar", "5");
  DefineCampo("xml", "longblob");
  DefineCampo("xmlautorizado", "longblob");
  DefineCampo("xmlcancelado", "longblob");
  // A blob counts bytes, not characters: up to 65,535, where an accented letter in UTF-8 takes
  // two.
  DefineCampo("observacao", "blob");
  DefineCampo("observacaofisco", "blob");
  CriaArquivoSql("rede", "danfemdfe", Conexao);
  IndexaSql("rede", "danfemdfe", "idmdfe", "id_mdfe", Conexao);
  IndexaSql("rede", "danfemdfe", "empcnf", "empresa,nf", Conexao);
  IndexaSql("rede", "danfemdfe", "empchv", "empresa,CHV_MDFe", Conexao);
}

// danfecte: one CT-e (electronic transport document).
void TGenericoDb::CriaDanfeCTe(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_cte", "int");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("serie", "varchar", "3");
  DefineCampo("nf", "varchar", "25");
  DefineCampo("rntrc", "varchar", "15");
  DefineCampo("ciot", "varchar", "15");
  DefineCampo("emissao", "datetime");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("uf", "varchar", "2");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("ufdescarregamento", "varchar", "2");
  DefineCampo("cidadedescarregamento", "varchar", "30");
  DefineCampo("tiposervico", "varchar", "30");
  DefineCampo("tipoemissao", "varchar", "30");
  DefineCampo("tipodataentrega", "varchar", "30");
  DefineCampo("tipohoraentrega", "varchar", "30");
  DefineCampo("tipotomador", "varchar", "30");
  // Start and end are separate columns for both date and time, because a CT-e can set its delivery
  // as a single limit or as a period. Code reading them should look at tipodataentrega and
  // tipohoraentrega first and not expect both ends to be filled.
  DefineCampo("dataentregainicio", "date");
  DefineCampo("dataentregafim", "date");
  DefineCampo("horaentregainicio", "time");
  DefineCampo("horaentregafim", "time");
  DefineCampo("xCaracAd", "varchar", "15");
  DefineCampo("xCaracSer", "varchar", "30");
  DefineCampo("xRota", "varchar", "10");
  DefineCampo("xOrig", "varchar", "15");
  DefineCampo("xDest", "varchar", "15");
  // The five parties are stored by trade name, with no key number beside them in this table. A
  // trade name changed in the customer register does not reach these rows by itself.
  DefineCampo("fantasiatomador", "varchar", "60");
  DefineCampo("fantasiaremetente", "varchar", "60");
  DefineCampo("fantasiaexpedidor", "varchar", "60");
  DefineCampo("fantasiarecebedor", "varchar", "60");
  DefineCampo("fantasiadestinatario", "varchar", "60");
  DefineCampo("modalidade", "varchar", "12");
  DefineCampo("autorizacao", "varchar", "20");
  DefineCampo("codagendamentoporto", "varchar", "20");
  DefineCampo("ambiente", "varchar", "20");
  DefineCampo("CHV_CTe", "varchar", "50");
  DefineCampo("CHV_CTe_Referenciada", "varchar", "50");
  DefineCampo("lota", "varchar", "1");
  DefineCampo("valortotalcarga", "double", "10,4");
  DefineCampo("propred", "varchar", "60");
  DefineCampo("xoutcat", "varchar", "30");
  // The size 13,2 keeps two decimals and allows up to 99,999,999,999.99, a much wider range than
  // the 10,4 of valortotalcarga.
  DefineCampo("vTPrest", "double", "13,2");
  DefineCampo("vRec", "double", "13,2");
  DefineCampo("xml", "longblob");
  DefineCampo("xmlautorizado", "longblob");
  DefineCampo("xmlcancelado", "longblob");
  DefineCampo("observacao", "blob");
  DefineCampo("detalheretirada", "blob");
  CriaArquivoSql("rede", "danfecte", Conexao);
  IndexaSql("rede", "danfecte", "idcte", "id_cte", Conexao);
  IndexaSql("rede", "danfecte", "empcnf", "empresa,nf", Conexao);
  IndexaSql("rede", "danfecte", "empchv", "empresa,CHV_CTe", Conexao);
}

// lacres: one seal number (numerolacre) of a CT-e or MDF-e.
void TGenericoDb::CriaLacres(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_undtransporte", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("numerolacre", "varchar", "25");
  DefineCampo("destinolacre", "varchar", "20");
  CriaArquivoSql("rede", "lacres", Conexao);
  // The index covers the number but not tipo. A CT-e and an MDF-e can have the same number, so a
  // query must also compare tipo to get the seals of just one of them.
  IndexaSql("rede", "lacres", "idtabela", "id_undtransporte", Conexao);
}

// autorizadownload: one CPF or CNPJ (cpf_cnpj) authorised to download the XML of a document.
void TGenericoDb::CriaAutorizaDownload(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  // One column serves both kinds of number: 11 digits for a CPF, 14 for a CNPJ. A punctuated CNPJ,
  // with 18 characters, fits as well.
  DefineCampo("cpf_cnpj", "varchar", "20");
  CriaArquivoSql("rede", "autorizadownload", Conexao);
  // Here tipo is part of the index, so number 7 of one kind of document is separated from number 7
  // of another in the index itself.
  IndexaSql("rede", "autorizadownload", "idtabela", "id_tabela,tipo", Conexao);
}

// nfenfc: one request to issue the NFC-e of a sale, left by another program.
void TGenericoDb::CriaNfeNfc(QObject*, TZConnection* Conexao) {
  // Another program writes these rows, so the column names and sizes are an agreement with it.
  // Renaming or shortening one here means changing that program too.
  DefineCampo("recno", "int");
  DefineCampo("banco", "varchar", "60");
  DefineCampo("cod_venda", "varchar", "60");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("captura", "datetime");
  DefineCampo("identificador", "varchar", "20");
  DefineCampo("retorno", "varchar", "500");
  DefineCampo("st", "int");
  CriaArquivoSql("rede", "nfenfc", Conexao);
}

// FarmaciaPopular: one product line of a sale under the popular-pharmacy programme.
void TGenericoDb::CriaFarmaciaPopular(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("CodigoSolicitaFarmacia", "varchar", "20");
  DefineCampo("CodigoAutSus", "varchar", "20");
  DefineCampo("CodigoCanSus", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  // Eleven characters hold the CPF as digits only; the punctuated form takes 14.
  DefineCampo("CpfCli", "varchar", "11");
  DefineCampo("crm", "varchar", "15");
  DefineCampo("crmuf", "varchar", "2");
  DefineCampo("DataReceita", "datetime");
  DefineCampo("DataSolicitacao", "date");
  DefineCampo("DataConfirmacao", "date");
  DefineCampo("vendedor", "varchar", "40");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("unidade", "varchar", "3");
  DefineCampo("Descricao", "varchar", "80");
  // The quantities prescribed, requested, authorised and returned are kept side by side, so one
  // stage does not overwrite another. The size 16,4 rounds to four decimals: 0.33333 is stored as
  // 0.3333.
  DefineCampo("QtdePrescrita", "double", "16,4");
  DefineCampo("QtdeSolicitada", "double", "16,4");
  DefineCampo("QtdeAutorizada", "double", "16,4");
  DefineCampo("QtdeDevolvida", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("VLPaciente", "double", "16,4");
  DefineCampo("VLSus", "double", "16,4");
  DefineCampo("Status", "varchar", "40");
  DefineCampo("cupomfiscal", "varchar", "40");
  DefineCampo("Ambiente", "varchar", "20");
  DefineCampo("mensagem", "blob");
  DefineCampo("vinccupom", "blob");
  CriaArquivoSql("rede", "farmaciapopular", Conexao);
  IndexaSql("rede", "farmaciapopular", "CodEmp", "CodigoSolicitaFarmacia,Empresa", Conexao);
  IndexaSql("rede", "farmaciapopular", "ForMaq", "codigofornecedor,maquina", Conexao);
  IndexaSql("rede", "farmaciapopular", "DatSus", "codigoautsus,datasolicitacao", Conexao);
  // Each product line is a row, so the lines of one sale repeat the same numero. This index brings
  // them together, ordered by confirmation date.
  IndexaSql("rede", "farmaciapopular", "numDat", "numero,dataconfirmacao", Conexao);
}

// tabelarelacaoxmlentrada: one rule of the purchase entry from a supplier's NF-e XML. The key is the company's tax
// regime code crt, the item's CFOP cfopxml and its tax situation sittribxml; the rule gives the CFOP of the purchase
// movement and the tax situation and outgoing CFOP of the product register.
void TGenericoDb::CriaTabelaRelacaoXmlentrada(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("crt", "int");
  DefineCampo("cfopxml", "varchar", "5");
  DefineCampo("sittribxml", "varchar", "5");
  // A supplier's note carries an outgoing CFOP, such as 5102, while a purchase needs an incoming
  // one, which starts with 1, 2 or 3. The code from the XML therefore cannot be used directly and
  // is translated by the rule.
  DefineCampo("cfopmovimento", "varchar", "5");
  DefineCampo("sittribcadastro", "varchar", "5");
  DefineCampo("cfopcadastrosaida", "varchar", "5");
  CriaArquivoSql("rede", "tabelarelacaoxmlentrada", Conexao);
  // The index follows the key of the rule, with crt first: a search giving crt, cfopxml and
  // sittribxml goes straight to the rule, while one without crt cannot seek in it.
  IndexaSql("rede", "tabelarelacaoxmlentrada", "geral", "crt,cfopxml,sittribxml", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The script runs only on an empty table, so rules changed or added by the user survive later
  // runs. A single row is enough to prevent it, and deleting every rule brings the initial ones
  // back on the next run.
  if (Vazia("tabelarelacaoxmlentrada", "recno", BancoRede))
    ExecutaScriptSemente(BancoRede, "tabelarelacaoxmlentrada", "tabelaxml.txt");
}

// CodOrigFornec: one association, per company and supplier, of a supplier's item with the company's product.
void TGenericoDb::CriaCodOrigFornec(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  // The supplier's item code (cProd) takes up to 60 characters in the layout.
  DefineCampo("CodigoBarra", "varchar", "60");
  DefineCampo("descricaofornec", "varchar", "80");
  DefineCampo("cst", "varchar", "5");
  DefineCampo("cfop", "varchar", "5");
  DefineCampo("cfopfornec", "varchar", "5");
  // Unidade has four characters and UnidadeXml six. A unit from the note with five or six
  // characters fits only in the latter, so copying it into Unidade needs a conversion first.
  DefineCampo("Unidade", "varchar", "4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("Precocompra", "double", "16,4");
  // The unit of the supplier's note (uCom, uTrib) takes up to 6 characters in the layout.
  DefineCampo("UnidadeXml", "varchar", "6");
  DefineCampo("QtdeXml", "double", "16,4");
  DefineCampo("cstxml", "varchar", "5");
  DefineCampo("relacao", "int");
  DefineCampo("cean", "varchar", "22");
  DefineCampo("vuncom", "double", "16,4");
  DefineCampo("qtdetotal", "double", "16,4");
  DefineCampo("nitem", "int");
  DefineCampo("cstpis", "varchar", "4");
  DefineCampo("cstcofins", "varchar", "4");
  DefineCampo("Ncm", "varchar", "15");
  DefineCampo("fornecedor", "varchar", "18");
  CriaArquivoSql("rede", "codorigfornec", Conexao);
  IndexaSql("rede", "codorigfornec", "empcodse", "codigo,empresa", Conexao);
  // Both indexes begin with the item code and leave out fornecedor. Two suppliers can use the same
  // code for different items, so a search by CodigoBarra must also compare fornecedor, or it may
  // return another supplier's association.
  IndexaSql("rede", "codorigfornec", "empcodbarse", "codigobarra,empresa", Conexao);
}
