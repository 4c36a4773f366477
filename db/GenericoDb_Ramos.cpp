// Table routines. Time clock, optician, assets, prices by time of day, prescriptions and web-shop categories.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// ponto: one working day of one user on the time clock.
void TGenericoDb::CriaPonto(QObject*, TZConnection* Conexao) {
  // DefineCampo takes no table name, so the columns it describes are held until CriaArquivoSql
  // names the table that receives them. The definitions of ponto must therefore stand together
  // before that call, with no column of another table among them.
  DefineCampo("Recno", "int");
  DefineCampo("usuario", "varchar", "40");
  DefineCampo("data", "date");
  // Each shift boundary has three columns: the recorded time, the planned one (Prevista) and the
  // corrected one (Correcao). A correction thus has its own place and need not overwrite what was
  // recorded. The time type carries no day, so the day comes from data alone.
  DefineCampo("Entradaturnoum", "time");
  DefineCampo("Saidaturnoum", "time");
  DefineCampo("Entradaturnodois", "time");
  DefineCampo("Saidaturnodois", "time");
  DefineCampo("EntradaPrevistaturnoum", "time");
  DefineCampo("SaidaPrevistaturnoum", "time");
  DefineCampo("EntradaPrevistaturnodois", "time");
  DefineCampo("SaidaPrevistaturnodois", "time");
  DefineCampo("CorrecaoEntradaturnoum", "time");
  DefineCampo("CorrecaoSaidaturnoum", "time");
  DefineCampo("CorrecaoEntradaturnodois", "time");
  DefineCampo("CorrecaoSaidaturnodois", "time");
  DefineCampo("HoraExtraPrevistainicio", "time");
  DefineCampo("HoraExtraPrevistafim", "time");
  // Same width as descricao in pontooco, so a reason taken from that table fits here uncut. Widen
  // both together.
  DefineCampo("motivo", "varchar", "30");
  DefineCampo("Ocorrencia", "varchar", "100");
  DefineCampo("usuarioocorrencia", "varchar", "15");
  DefineCampo("micro", "varchar", "50");
  CriaArquivoSql("rede", "ponto", Conexao);
  // The index can only follow the creation of the table. With usuario first it serves a search for
  // one user on one day or for the days of one user, but hardly one by date alone.
  IndexaSql("rede", "ponto", "usuariodata", "usuario,data", Conexao);
}

// pontooco: one reason that may justify a time-clock correction (descricao) with a text on its purpose (objetivo).
void TGenericoDb::CriaPontoOco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("objetivo", "blob");
  CriaArquivoSql("rede", "pontooco", Conexao);
  IndexaSql("rede", "pontooco", "Descricao", "Descricao", Conexao);
  // CriaArquivoSql and IndexaSql get the "rede" name beside Conexao, but Vazia and Semeia get just
  // a connection. It is resolved here so that the check and the inserts reach the database in
  // which the table was created.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Seeding depends on the table being empty, so a later run does not add the three reasons again.
  // If all rows are deleted, they return on the next run.
  if (Vazia("pontooco", "recno", BancoRede))
    Semeia(BancoRede, "pontooco", "descricao", {{"Médico"}, {"Dentista"}, {"Greve de Onibus"}});
}

// feriado: one holiday.
void TGenericoDb::CriaFeriado(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The date type stores the year too, so a reader that wants a yearly holiday has to compare day
  // and month itself.
  DefineCampo("DataFeriado", "date");
  DefineCampo("Descricao", "varchar", "40");
  CriaArquivoSql("rede", "feriado", Conexao);
}

// otica: one lens prescription of a customer. The measurements are spread over columns named by
// eye (olhodir, olhoesq), distance (perto, longe) and one of seven measures, which gives 2 x 2 x 7
// = 28 columns. One more measure therefore means four more columns.
void TGenericoDb::CriaOtica(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "int");
  DefineCampo("Medico", "int");
  DefineCampo("data", "date");
  DefineCampo("obs", "longblob");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("Id_Os", "int");
  DefineCampo("Id_clinica", "int");
  // The measures are text, so a sign or a trailing zero stays as typed: "+1.50" is not reduced to
  // 1.5. Code that calculates or sorts by them has to convert them first.
  DefineCampo("olhodirpertoadicao", "varchar", "14");
  DefineCampo("olhodirpertoesferico", "varchar", "14");
  DefineCampo("olhodirpertocilindrico", "varchar", "14");
  DefineCampo("olhodirpertoeixo", "varchar", "14");
  DefineCampo("olhodirpertodnp", "varchar", "14");
  DefineCampo("olhodirpertopelicula", "varchar", "14");
  DefineCampo("olhodirpertoalturapupilar", "varchar", "14");
  DefineCampo("olhodirlongeadicao", "varchar", "14");
  DefineCampo("olhodirlongeesferico", "varchar", "14");
  DefineCampo("olhodirlongecilindrico", "varchar", "14");
  DefineCampo("olhodirlongeeixo", "varchar", "14");
  DefineCampo("olhodirlongednp", "varchar", "14");
  DefineCampo("olhodirlongepelicula", "varchar", "14");
  DefineCampo("olhodirlongealturapupilar", "varchar", "14");
  DefineCampo("olhoesqpertoadicao", "varchar", "14");
  DefineCampo("olhoesqpertoesferico", "varchar", "14");
  DefineCampo("olhoesqpertocilindrico", "varchar", "14");
  DefineCampo("olhoesqpertoeixo", "varchar", "14");
  DefineCampo("olhoesqpertodnp", "varchar", "14");
  DefineCampo("olhoesqpertopelicula", "varchar", "14");
  DefineCampo("olhoesqpertoalturapupilar", "varchar", "14");
  DefineCampo("olhoesqlongeadicao", "varchar", "14");
  DefineCampo("olhoesqlongeesferico", "varchar", "14");
  DefineCampo("olhoesqlongecilindrico", "varchar", "14");
  DefineCampo("olhoesqlongeeixo", "varchar", "14");
  DefineCampo("olhoesqlongednp", "varchar", "14");
  DefineCampo("olhoesqlongepelicula", "varchar", "14");
  DefineCampo("olhoesqlongealturapupilar", "varchar", "14");
  // The frame measures belong to the whole pair of glasses, so they appear once and not per eye or
  // distance.
  DefineCampo("ArmacaoPA", "varchar", "14");
  DefineCampo("ArmacaoAM", "varchar", "14");
  DefineCampo("ArmacaoPONTE", "varchar", "14");
  DefineCampo("ArmacaoAV", "varchar", "14");
  CriaArquivoSql("rede", "otica", Conexao);
  // The third argument names the index and the fourth lists its columns. Here the index otica
  // covers cliente, for finding the prescriptions of one customer.
  IndexaSql("rede", "otica", "otica", "cliente", Conexao);
  IndexaSql("rede", "otica", "id_os", "id_os", Conexao);
}

// clinica: one clinic that issues prescriptions, by name.
void TGenericoDb::CriaClinica(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("clinica", "varchar", "70");
  CriaArquivoSql("rede", "clinica", Conexao);
  IndexaSql("rede", "clinica", "clinica", "clinica", Conexao);
}

// tipooculos: one kind of glasses, by name. An empty table receives three kinds; while at least
// one row is left, the seed is skipped, so a default that was renamed or removed does not come
// back.
void TGenericoDb::CriaTipoOculos(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("tipooculos", "varchar", "20");
  CriaArquivoSql("rede", "tipooculos", Conexao);
  IndexaSql("rede", "tipooculos", "tipooculos", "tipooculos", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("tipooculos", "recno", BancoRede))
    Semeia(BancoRede, "tipooculos", "tipooculos", {{"Normal"}, {"Bifocal"}, {"Multifocal"}});
}

// bens: one fixed asset of a company.
void TGenericoDb::CriaBens(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Bem", "varchar", "50");
  DefineCampo("Fornecedor", "varchar", "60");
  DefineCampo("Tombamento", "varchar", "10");
  DefineCampo("Local", "varchar", "50");
  DefineCampo("NotaFiscal", "varchar", "10");
  DefineCampo("Comodato", "varchar", "10");
  DefineCampo("Serial", "varchar", "15");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("GrupoBens", "varchar", "20");
  DefineCampo("SubGrupoBens", "varchar", "20");
  DefineCampo("QtdeBens", "int");
  DefineCampo("DataAquicao", "date");
  // The size "14,4" means fourteen digits in all, four of them decimals, which leaves ten before
  // the point: at most 9,999,999,999.9999.
  DefineCampo("ValorOriginal", "double", "14,4");
  DefineCampo("ValorDolar", "double", "14,4");
  DefineCampo("ValorIndice", "double", "14,4");
  DefineCampo("Garantia", "date");
  // The write-off has its own date and value, so an asset that has left the company can keep its
  // row and its purchase data.
  DefineCampo("DataBaixa", "date");
  DefineCampo("ValorBaixa", "double", "14,4");
  DefineCampo("Observacao", "blob");
  // Both pictures lie in the row itself. A list of assets should name the columns it needs,
  // because selecting all of them also loads every picture.
  DefineCampo("FotoDocumento", "longblob");
  DefineCampo("FotoBem", "longblob");
  DefineCampo("DataSeguro", "date");
  DefineCampo("Seguradora", "varchar", "60");
  DefineCampo("Historico", "varchar", "100");
  CriaArquivoSql("rede", "bens", Conexao);
}

// bensdet: one event in the history of a fixed asset, linked to it by company, number and workstation.
void TGenericoDb::CriaBensDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Empresa, Numero and Maquina have the same widths as in bens (15, 20 and 2). Changing one table
  // alone could cut a value and separate the events from their asset.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Data", "date");
  DefineCampo("Tipo", "varchar", "15");
  DefineCampo("Descricao", "varchar", "150");
  DefineCampo("Foto", "longblob");
  CriaArquivoSql("rede", "bensdet", Conexao);
}

// grupobens: one group of fixed assets.
void TGenericoDb::CriaGrupoBens(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "grupobens", Conexao);
  IndexaSql("rede", "grupobens", "Descricao", "Descricao", Conexao);
}

// subgrupobens: one subgroup of fixed assets.
void TGenericoDb::CriaSubGrupoBens(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "subgrupobens", Conexao);
  IndexaSql("rede", "subgrupobens", "Descricao", "Descricao", Conexao);
}

// eqpt: one piece of equipment.
void TGenericoDb::CriaEqpt(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("identificacao", "varchar", "15");
  DefineCampo("descricao", "longblob");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("id_Usuario", "int");
  DefineCampo("id_Setor", "int");
  DefineCampo("Valor", "double", "14,4");
  // Fifteen characters of text can hold a reference to a picture but not the picture, unlike
  // FotoBem in bens.
  DefineCampo("eqptfotoweb", "varchar", "15");
  CriaArquivoSql("rede", "eqpt", Conexao);
}

// precohora: one time-of-day price of a product.
void TGenericoDb::CriaPrecoHora(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("diasemana", "varchar", "1");
  // Both limits are times without a day. A period over midnight, such as 22:00 to 02:00, has
  // horafim below horainicio, and a plain test for a time between the two matches nothing.
  DefineCampo("horainicio", "time");
  DefineCampo("horafim", "time");
  DefineCampo("PrecoVenda", "double", "16,4");
  CriaArquivoSql("rede", "precohora", Conexao);
  IndexaSql("rede", "precohora", "id_estoque", "id_estoque", Conexao);
  // Narrows the search to one weekday of the product, which a price lookup at a given moment needs
  // before it compares the hours.
  IndexaSql("rede", "precohora", "id_estUnd", "id_estoque,diasemana", Conexao);
}

// temerireceita: the prescription recorded with the sale of a controlled medicine.
void TGenericoDb::CriaTemeriReceita(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("numero", "varchar", "15");
  DefineCampo("maquina", "varchar", "2");
  DefineCampo("medico", "varchar", "60");
  DefineCampo("dataprescricao", "date");
  DefineCampo("registro", "varchar", "30");
  DefineCampo("tiporeceita", "varchar", "60");
  DefineCampo("tipouso", "varchar", "40");
  DefineCampo("conselho", "varchar", "40");
  DefineCampo("conselhouf", "varchar", "2");
  DefineCampo("paciente", "varchar", "60");
  // The number is incomplete without unidadeidade: 8 can be months or years. Read and write the
  // two together.
  DefineCampo("idade", "int", "3");
  DefineCampo("unidadeidade", "varchar", "5");
  DefineCampo("sexo", "varchar", "9");
  DefineCampo("cid", "varchar", "10");
  // The buyer is kept apart from paciente, since another person may collect the medicine. The
  // document columns that follow identify a person by number, kind, issuing body and state.
  DefineCampo("comprador", "varchar", "60");
  DefineCampo("numerodocumento", "varchar", "20");
  DefineCampo("documento", "varchar", "30");
  DefineCampo("orgaoexpedidor", "varchar", "40");
  DefineCampo("expedidoruf", "varchar", "2");
  CriaArquivoSql("rede", "temerireceita", Conexao);
  // maquina is not part of this index, so a search by company and number alone can return rows of
  // several workstations. Compare maquina as well to reach one sale.
  IndexaSql("rede", "temerireceita", "EmpNum", "empresa,numero", Conexao);
  IndexaSql("rede", "temerireceita", "EmpNf", "empresa,registro", Conexao);
}

// categoria_lojakelvor: one product category of the web shop.
void TGenericoDb::CriaCategoria_lojakelvor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "100");
  // The category has two numbers, Recno in this database and id_lojakelvor for the shop. They are
  // independent and must not be exchanged.
  DefineCampo("id_lojakelvor", "int");
  // Turns the categories into a tree: a row names one parent at most, while many rows can name the
  // same parent.
  DefineCampo("categoria_pai", "int");
  CriaArquivoSql("rede", "categoria_lojakelvor", Conexao);
}

// categoria_estoque_lojakelvor: one product placed in a web-shop category.
void TGenericoDb::CriaCategoria_estoque_lojakelvor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The pair of numbers is the whole content of a row. A product shown in three categories has
  // three rows here, and removing it from one category deletes one row without touching the
  // product.
  DefineCampo("recno_categoria", "int");
  DefineCampo("recno_estoque", "int");
  CriaArquivoSql("rede", "categoria_estoque_lojakelvor", Conexao);
}
