// Column lists that tables of different areas share.
#include "db/GenericoDb_Apoio.h"

namespace kvschema {

// Columns of contat, shared by clipotcontato, revendacontato.
void CamposContat() {
  // No table is named in this list: the columns wait until the caller's CriaArquivoSql names one,
  // so that call must follow before another list is started. A column added here reaches three
  // tables.
  DefineCampo("Recno", "int");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Cargo", "varchar", "30");
  DefineCampo("Contato", "varchar", "50");
  // Five characters hold a day and month such as "25/12"; a year has no room.
  DefineCampo("Aniversario", "varchar", "5");
  DefineCampo("Telefone", "varchar", "30");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cep", "varchar", "12");
  DefineCampo("inclusao", "datetime");
  DefineCampo("msg", "char", "1");
}

// Columns of icexecutado, shared by tempicexe.
void CamposIcExecutado() {
  // A change here alters both tables at their next check, which keeps their rows alike in shape.
  DefineCampo("Recno", "int");
  DefineCampo("Atividade", "varchar", "70");
  DefineCampo("HoraExecutar", "datetime");
  DefineCampo("Comecou", "datetime");
  DefineCampo("Concluido", "datetime");
  DefineCampo("Duracao", "int");
  DefineCampo("Arquivo", "varchar", "70");
  DefineCampo("Local", "varchar", "70");
  DefineCampo("Obs", "varchar", "100");
  DefineCampo("Periodicidade", "varchar", "20");
}

// Columns of an option row, shared by the network table and the workstation tables. Add a column
// here and not in one table's routine, or the two kinds stop matching.
void CamposOpcoes() {
  DefineCampo("Recno", "int");
  DefineCampo("id_cfblob", "int");
  DefineCampo("configuracao", "varchar", "250");
  DefineCampo("principal", "varchar", "100");
  DefineCampo("secundario", "varchar", "170");
  DefineCampo("terciario", "varchar", "170");
  DefineCampo("quaternario", "varchar", "170");
  DefineCampo("mobile", "varchar", "80");
  DefineCampo("nome", "varchar", "80");
  DefineCampo("status", "varchar", "1");
  DefineCampo("testado", "varchar", "1");
  DefineCampo("data", "date");
}

}  // namespace kvschema
