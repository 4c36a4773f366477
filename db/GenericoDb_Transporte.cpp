// Table routines. Carriers, vehicles and the groups of the transport and cargo documents.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// transpor: one row per carrier.
void TGenericoDb::CriaTranspor(QObject*, TZConnection* Conexao) {
  // DefineCampo names no table and CriaArquivoSql receives no columns, so the definitions wait in
  // state that the two calls share. A new column must therefore be defined above the
  // CriaArquivoSql call of its own table.
  DefineCampo("Recno", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Placa", "varchar", "15");
  DefineCampo("Endereco", "varchar", "50");
  DefineCampo("Municipio", "varchar", "30");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("CNPJ", "varchar", "20");
  DefineCampo("UF2", "varchar", "2");
  DefineCampo("rntc", "varchar", "20");
  CriaArquivoSql("rede", "transpor", Conexao);
  // The third argument is the index name and the fourth its column list; here both read Nome. The
  // call comes after CriaArquivoSql because an index can only be built on a table and columns that
  // exist.
  IndexaSql("rede", "transpor", "Nome", "Nome", Conexao);
}

// veiculos: one row per customer vehicle.
void TGenericoDb::CriaVeiculos(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("Marca", "varchar", "20");
  DefineCampo("Modelo", "varchar", "20");
  DefineCampo("Ano", "varchar", "20");
  DefineCampo("Cor", "varchar", "20");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Chassi", "varchar", "20");
  // Types such as blob, date and int are given without a size. A MySQL blob has no character set,
  // so the text comes back as the bytes that were stored, with no conversion.
  DefineCampo("Descricao", "blob");
  DefineCampo("Data", "date");
  DefineCampo("ContratoNumero", "varchar", "20");
  DefineCampo("ContratoVencimento", "date");
  DefineCampo("Preventiva", "varchar", "1");
  CriaArquivoSql("rede", "veiculos", Conexao);
  IndexaSql("rede", "veiculos", "Placa", "Placa", Conexao);
}

// VeiculoFiscal: one vehicle as the CT-e and MDF-e declare it.
void TGenericoDb::CriaVeiculoFiscal(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_veiculo", "int");
  DefineCampo("tipoveiculo", "varchar", "20");
  // The plate has 10 characters here and in relacaoreboque, but 25 in veiculos. A value of 12
  // characters fits the customer's vehicle and not these two tables.
  DefineCampo("placa", "varchar", "10");
  DefineCampo("ufveiculo", "varchar", "2");
  DefineCampo("tipocarroceria", "varchar", "20");
  DefineCampo("tiporodado", "varchar", "20");
  DefineCampo("capacidadekg", "int");
  // Whole numbers only: MySQL rounds a fraction on storing, so 27.5 is kept as 28.
  DefineCampo("capacidadem3", "int");
  DefineCampo("tarakg", "int");
  DefineCampo("renavam", "varchar", "10");
  DefineCampo("tipoproprietario", "varchar", "20");
  DefineCampo("proprietario", "varchar", "60");
  DefineCampo("rntrc", "varchar", "15");
  DefineCampo("ciot", "varchar", "15");
  // Wide enough for the bare digits, 11 for a CPF or 14 for a CNPJ. A CNPJ with its punctuation
  // takes 18 characters and does not fit.
  DefineCampo("cpfcnpj", "varchar", "14");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("uf", "varchar", "2");
  // The table name is written in lower case throughout. MySQL treats table names as case-sensitive
  // on some platforms, so queries should keep this spelling.
  CriaArquivoSql("rede", "veiculofiscal", Conexao);
  IndexaSql("rede", "veiculofiscal", "idveiculo", "id_veiculo", Conexao);
  IndexaSql("rede", "veiculofiscal", "indplaca", "placa", Conexao);
}

// RelacaoReboque: one trailer of a document.
void TGenericoDb::CriaRelacaoReboque(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The owning document is given by id_tabela together with tipo. A query on id_tabela alone can
  // mix trailers of different document kinds that happen to share a number.
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("id_veiculo", "int");
  DefineCampo("placa", "varchar", "10");
  CriaArquivoSql("rede", "relacaoreboque", Conexao);
  // The index covers id_tabela only; a search that also gives tipo finds the rows by number first
  // and then filters them.
  IndexaSql("rede", "relacaoreboque", "idtabela", "id_tabela", Conexao);
}

// Condutores: one driver of a document.
void TGenericoDb::CriaCondutores(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("nome", "varchar", "40");
  DefineCampo("Cpf", "varchar", "20");
  CriaArquivoSql("rede", "condutores", Conexao);
  IndexaSql("rede", "condutores", "idtabela", "id_tabela", Conexao);
}

// UfPercurso: one state the cargo crosses (the document by id_tabela and tipo).
void TGenericoDb::CriaUfPercurso(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("uf", "varchar", "2");
  CriaArquivoSql("rede", "ufpercurso", Conexao);
  // The column order matters: MySQL can use this index for id_tabela alone or for both columns,
  // but not for a search by tipo alone.
  IndexaSql("rede", "ufpercurso", "idtabelaTipo", "id_tabela,tipo", Conexao);
}

// localcargadescarga: one loading or unloading place of a document.
void TGenericoDb::Crialocalcargadescarga(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  // Loading and unloading places share the table, so a reader that wants one kind must filter on
  // this one-character column as well as on the document.
  DefineCampo("cargadescarga", "varchar", "1");
  DefineCampo("cidade", "varchar", "40");
  DefineCampo("uf", "varchar", "2");
  CriaArquivoSql("rede", "localcargadescarga", Conexao);
  IndexaSql("rede", "localcargadescarga", "idtabela", "id_tabela", Conexao);
}

// nfeconhecimento: one document referenced by an NF-e or NFC-e, keyed by the sale document's number and company
// (numero, empresa).
void TGenericoDb::CriaNfeConhecimento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // A text column, although it holds a number. Compare it with a quoted value: against a bare
  // number MySQL converts each row, which bypasses the index and makes "007" equal to 7.
  DefineCampo("numero", "varchar", "15");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("mesemis", "varchar", "7");
  DefineCampo("tipo", "varchar", "20");
  // The NF-e layout refers to a document either by its 44-digit access key or by particulars such
  // as state, CNPJ, model, series and number, so a row need not fill every column.
  DefineCampo("chvacesso", "varchar", "50");
  DefineCampo("uf", "varchar", "2");
  // Exactly the length of a punctuated CNPJ, 14 digits plus 4 signs.
  DefineCampo("cnpj", "varchar", "18");
  DefineCampo("modelo", "varchar", "10");
  DefineCampo("serie", "varchar", "5");
  DefineCampo("numeronf", "varchar", "10");
  DefineCampo("inscestadual", "varchar", "20");
  DefineCampo("numecf", "varchar", "3");
  DefineCampo("numcoo", "varchar", "9");
  CriaArquivoSql("rede", "nfeconhecimento", Conexao);
  // The capitals differ from the definitions above without harm, since MySQL ignores case in
  // column names.
  IndexaSql("rede", "nfeconhecimento", "NumEmp", "Numero,Empresa", Conexao);
}

// notareferencia: one fiscal document carried by a CT-e or MDF-e.
void TGenericoDb::CriaNotaReferencia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("id_referencia", "int");
  DefineCampo("chave", "varchar", "60");
  DefineCampo("segundachave", "varchar", "60");
  DefineCampo("pin", "varchar", "10");
  DefineCampo("dPrev", "date");
  CriaArquivoSql("rede", "notareferencia", Conexao);
  // With both columns in the index, the notes of document 7 of one tipo are found without reading
  // those of document 7 of another.
  IndexaSql("rede", "notareferencia", "idTipo", "id_tabela,tipo", Conexao);
}

// unidadetransportecarga: one transport unit or cargo unit.
void TGenericoDb::CriaUnidadeTransporteCarga(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_undtransporte", "int");
  DefineCampo("id_referencia", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("destino", "varchar", "5");
  DefineCampo("tipotransporte", "varchar", "20");
  DefineCampo("identificacao", "varchar", "25");
  DefineCampo("qtderateada", "double", "10,4");
  CriaArquivoSql("rede", "unidadetransportecarga", Conexao);
  // Despite its name, this index is on id_undtransporte; the table has no id_tabela column.
  IndexaSql("rede", "unidadetransportecarga", "idtabela", "id_undtransporte", Conexao);
}

// detalhecarga: one cargo quantity of a CT-e.
void TGenericoDb::CriaDetalheCarga(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("cunid", "varchar", "10");
  DefineCampo("tpmed", "varchar", "20");
  // Eleven digits in all, four of them after the point, so the largest quantity is 9999999.9999.
  DefineCampo("qcarga", "double", "11,4");
  CriaArquivoSql("rede", "detalhecarga", Conexao);
  IndexaSql("rede", "detalhecarga", "pesqpadrao", "id_tabela,tipo", Conexao);
}

// ordemcoleta: one pick-up order of a CT-e.
void TGenericoDb::CriaOrdemColeta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("serie", "varchar", "3");
  DefineCampo("nocc", "varchar", "6");
  DefineCampo("demi", "date");
  // Room for the 14 bare digits only, unlike the 18 of nfeconhecimento, so punctuation has to be
  // removed before storing.
  DefineCampo("cnpj", "varchar", "14");
  DefineCampo("cint", "varchar", "10");
  DefineCampo("ie", "varchar", "14");
  DefineCampo("uf", "varchar", "2");
  DefineCampo("fone", "varchar", "14");
  CriaArquivoSql("rede", "ordemcoleta", Conexao);
  // The name matches the index of valepedagio, but this one also includes tipo. MySQL index names
  // belong to their table, so they do not clash.
  IndexaSql("rede", "ordemcoleta", "idtabela", "id_tabela,tipo", Conexao);
}

// ValePedagio: one toll voucher.
void TGenericoDb::CriaValePedagio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("cnpjfornecvale", "varchar", "20");
  DefineCampo("numcomprovantecompra", "varchar", "40");
  DefineCampo("cnpjresponsavelpagto", "varchar", "20");
  // Values are rounded to four decimals on storing: 12.34567 becomes 12.3457.
  DefineCampo("valorvale", "double", "10,4");
  CriaArquivoSql("rede", "valepedagio", Conexao);
  IndexaSql("rede", "valepedagio", "idtabela", "id_tabela", Conexao);
}

// seguro: the insurance of a document's cargo.
void TGenericoDb::CriaSeguro(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("respSeg", "varchar", "20");
  DefineCampo("xSeg", "varchar", "60");
  DefineCampo("nApol", "varchar", "20");
  DefineCampo("nAver", "varchar", "20");
  // Two decimals, so 1234.567 is stored as 1234.57; twelve digits remain before the point.
  DefineCampo("vCarga", "double", "14,2");
  CriaArquivoSql("rede", "seguro", Conexao);
  IndexaSql("rede", "seguro", "pesqpadrao", "id_tabela,tipo", Conexao);
}

// obsfisco: one remark for the tax authority.
void TGenericoDb::CriaObsFisco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("xcampo", "varchar", "20");
  DefineCampo("xtexto", "varchar", "60");
  CriaArquivoSql("rede", "obsfisco", Conexao);
  IndexaSql("rede", "obsfisco", "pesqpadrao", "id_tabela,tipo", Conexao);
}

// obscontribuinte: one remark for the taxpayer.
void TGenericoDb::CriaObsContribuinte(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("xcampo", "varchar", "20");
  // The text is longer than the 60 characters of obsfisco, the only difference in columns between
  // the two tables. A remark of 100 characters fits here and would not fit there.
  DefineCampo("xtexto", "varchar", "160");
  CriaArquivoSql("rede", "obscontribuinte", Conexao);
  IndexaSql("rede", "obscontribuinte", "pesqpadrao", "id_tabela,tipo", Conexao);
}
