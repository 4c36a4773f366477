// Table routines. Dental and clinic trades: professionals, plans, agenda, records and the odontogram vocabularies.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Columns of segunda, shared by terca, quarta, quinta, sexta, sabado, domingo, agnhst.
void CamposSegunda() {
  // DefineCampo is given no table name: the columns gather in shared state, in call order, until a
  // CriaArquivoSql call names the table that receives them. So this helper must run right before
  // that call, with no other table's DefineCampo in between. A column added here reaches the seven
  // weekday tables and agnhst together.
  DefineCampo("Recno", "int");
  // The professional is held by name, not by id_dentista. The width equals that of Nome in
  // dentista, so a name of the full 50 characters fits; widen both together.
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("Atendente", "varchar", "40");
  DefineCampo("Data", "datetime");
  // Same 30 characters as Descricao in motivo, so a reason copied from that table is not cut.
  DefineCampo("Motivo", "varchar", "30");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("Paciente", "varchar", "60");
  DefineCampo("Servico", "varchar", "60");
  DefineCampo("Retorno", "varchar", "60");
  // From here to DataHoraConclusao the columns come in six pairs, who did a step and when:
  // generated, booked, confirmed, arrival confirmed, attendance started, concluded. The names in a
  // pair do not always match letter for letter: QuemConfirmou goes with DataHoraConfirmado, and
  // QuemConfirmouChegada with DataHoraChegada.
  DefineCampo("QuemGerou", "varchar", "20");
  DefineCampo("DataHoraGerou", "datetime");
  DefineCampo("QuemMarcou", "varchar", "20");
  DefineCampo("DataHoraMarcou", "datetime");
  DefineCampo("QuemConfirmou", "varchar", "20");
  DefineCampo("DataHoraConfirmado", "datetime");
  DefineCampo("QuemConfirmouChegada", "varchar", "20");
  DefineCampo("DataHoraChegada", "datetime");
  DefineCampo("QuemIniciouAtendimento", "varchar", "20");
  DefineCampo("DataHoraAtendimento", "datetime");
  DefineCampo("QuemFezConclusao", "varchar", "20");
  DefineCampo("DataHoraConclusao", "datetime");
  DefineCampo("Observacao", "varchar", "100");
  DefineCampo("Empresa", "varchar", "15");
}

// Columns of radiogdt, shared by radiogdthst.
void CamposRadiogDT() {
  // The list serves both the live and the archive table, so their column order cannot drift apart.
  // A change made here must suit both.
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Ocorrencia", "varchar", "60");
  // Sixteen numbered columns, Dente0 to Dente15, hold the teeth of one line. The numbering starts
  // at 0, so a loop that builds the names runs from 0 to 15; a seventeenth tooth has no place in
  // the same row. The width is that of Dente in reldente.
  DefineCampo("Dente0", "varchar", "10");
  DefineCampo("Dente1", "varchar", "10");
  DefineCampo("Dente2", "varchar", "10");
  DefineCampo("Dente3", "varchar", "10");
  DefineCampo("Dente4", "varchar", "10");
  DefineCampo("Dente5", "varchar", "10");
  DefineCampo("Dente6", "varchar", "10");
  DefineCampo("Dente7", "varchar", "10");
  DefineCampo("Dente8", "varchar", "10");
  DefineCampo("Dente9", "varchar", "10");
  DefineCampo("Dente10", "varchar", "10");
  DefineCampo("Dente11", "varchar", "10");
  DefineCampo("Dente12", "varchar", "10");
  DefineCampo("Dente13", "varchar", "10");
  DefineCampo("Dente14", "varchar", "10");
  DefineCampo("Dente15", "varchar", "10");
  DefineCampo("Simbolo", "blob");
  DefineCampo("Desenho", "char", "1");
  // In a size such as 14,4 the first number counts the digits in total and the second those after
  // the point: ten digits remain before it, so the largest value is 9999999999.9999.
  DefineCampo("Desconto", "double", "14,4");
  DefineCampo("Acrescimo", "double", "14,4");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("DentistaConvidado", "varchar", "50");
  DefineCampo("QtdeUs", "double", "14,4");
  DefineCampo("Fator", "double", "14,4");
  DefineCampo("Fatura", "varchar", "12");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Fim", "datetime");
  // Text, not a number, so values sort as text: "10" comes before "2" unless the query converts
  // them. CriaRadiogDT replaces nulls in this column for the live table.
  DefineCampo("Sequencia", "varchar", "10");
}

// Columns of fotorad, shared by fotoradhst.
void CamposFotoRad() {
  // Empresa, Numero and Maquina are the same three columns, with the same widths, that radiog
  // holds, so a picture can be matched to its record on them. Their order differs from that in
  // CamposRadiogDT, so name the columns in any statement that deals with both.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("Observacao", "blob");
  // A MySQL blob ends at 65,535 bytes, which a photograph easily passes; longblob holds up to 4
  // GB. Observacao above it can stay a plain blob.
  DefineCampo("Foto", "longblob");
}

}  // namespace

// dentista: one professional of the clinic.
void TGenericoDb::CriaDentista(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // A number of its own beside Recno. Rows that have none get their Recno as the value further
  // down, after the table is in place.
  DefineCampo("id_dentista", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Nome", "varchar", "50");
  DefineCampo("CRO", "varchar", "13");
  DefineCampo("Especialidade", "varchar", "22");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("Cpf", "varchar", "20");
  DefineCampo("ResidencialEndereco", "varchar", "60");
  DefineCampo("ResidencialBairro", "varchar", "40");
  DefineCampo("ResidencialCidade", "varchar", "40");
  DefineCampo("ResidencialUf", "varchar", "2");
  DefineCampo("ResidencialCep", "varchar", "10");
  DefineCampo("ResidencialTelefone", "varchar", "40");
  DefineCampo("ResidencialFax", "varchar", "40");
  DefineCampo("ComercialEndereco", "varchar", "60");
  DefineCampo("ComercialBairro", "varchar", "40");
  DefineCampo("ComercialCidade", "varchar", "40");
  DefineCampo("ComercialUf", "varchar", "2");
  DefineCampo("ComercialCep", "varchar", "10");
  DefineCampo("ComercialTelefone", "varchar", "40");
  DefineCampo("ComercialFax", "varchar", "40");
  DefineCampo("email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Nascimento", "date");
  DefineCampo("Demissao", "date");
  DefineCampo("Comissao", "double", "16,4");
  // The 84 columns from here to DomNoiCad form a grid: seven day prefixes (Seg to Dom), three
  // periods (Man, Tar, Noi) and four suffixes (Ini, Fim, Int, Cad), so 7 x 3 x 4. A name is put
  // together in that order, as in SegManIni. Ini and Fim are times of day, Int and Cad whole
  // numbers. Code that builds these names at run time depends on the pattern holding without gaps.
  DefineCampo("SegManIni", "time");
  DefineCampo("SegManFim", "time");
  DefineCampo("SegManInt", "int");
  DefineCampo("SegManCad", "int");
  DefineCampo("SegTarIni", "time");
  DefineCampo("SegTarFim", "time");
  DefineCampo("SegTarInt", "int");
  DefineCampo("SegTarCad", "int");
  DefineCampo("SegNoiIni", "time");
  DefineCampo("SegNoiFim", "time");
  DefineCampo("SegNoiInt", "int");
  DefineCampo("SegNoiCad", "int");
  DefineCampo("TerManIni", "time");
  DefineCampo("TerManFim", "time");
  DefineCampo("TerManInt", "int");
  DefineCampo("TerManCad", "int");
  DefineCampo("TerTarIni", "time");
  DefineCampo("TerTarFim", "time");
  DefineCampo("TerTarInt", "int");
  DefineCampo("TerTarCad", "int");
  DefineCampo("TerNoiIni", "time");
  DefineCampo("TerNoiFim", "time");
  DefineCampo("TerNoiInt", "int");
  DefineCampo("TerNoiCad", "int");
  // Qua and Qui differ by a single letter and stand for different days; check the prefix when
  // copying a block of this grid.
  DefineCampo("QuaManIni", "time");
  DefineCampo("QuaManFim", "time");
  DefineCampo("QuaManInt", "int");
  DefineCampo("QuaManCad", "int");
  DefineCampo("QuaTarIni", "time");
  DefineCampo("QuaTarFim", "time");
  DefineCampo("QuaTarInt", "int");
  DefineCampo("QuaTarCad", "int");
  DefineCampo("QuaNoiIni", "time");
  DefineCampo("QuaNoiFim", "time");
  DefineCampo("QuaNoiInt", "int");
  DefineCampo("QuaNoiCad", "int");
  DefineCampo("QuiManIni", "time");
  DefineCampo("QuiManFim", "time");
  DefineCampo("QuiManInt", "int");
  DefineCampo("QuiManCad", "int");
  DefineCampo("QuiTarIni", "time");
  DefineCampo("QuiTarFim", "time");
  DefineCampo("QuiTarInt", "int");
  DefineCampo("QuiTarCad", "int");
  DefineCampo("QuiNoiIni", "time");
  DefineCampo("QuiNoiFim", "time");
  DefineCampo("QuiNoiInt", "int");
  DefineCampo("QuiNoiCad", "int");
  DefineCampo("SexManIni", "time");
  DefineCampo("SexManFim", "time");
  DefineCampo("SexManInt", "int");
  DefineCampo("SexManCad", "int");
  DefineCampo("SexTarIni", "time");
  DefineCampo("SexTarFim", "time");
  DefineCampo("SexTarInt", "int");
  DefineCampo("SexTarCad", "int");
  DefineCampo("SexNoiIni", "time");
  DefineCampo("SexNoiFim", "time");
  DefineCampo("SexNoiInt", "int");
  DefineCampo("SexNoiCad", "int");
  DefineCampo("SabManIni", "time");
  DefineCampo("SabManFim", "time");
  DefineCampo("SabManInt", "int");
  DefineCampo("SabManCad", "int");
  DefineCampo("SabTarIni", "time");
  DefineCampo("SabTarFim", "time");
  DefineCampo("SabTarInt", "int");
  DefineCampo("SabTarCad", "int");
  DefineCampo("SabNoiIni", "time");
  DefineCampo("SabNoiFim", "time");
  DefineCampo("SabNoiInt", "int");
  DefineCampo("SabNoiCad", "int");
  DefineCampo("DomManIni", "time");
  DefineCampo("DomManFim", "time");
  DefineCampo("DomManInt", "int");
  DefineCampo("DomManCad", "int");
  DefineCampo("DomTarIni", "time");
  DefineCampo("DomTarFim", "time");
  DefineCampo("DomTarInt", "int");
  DefineCampo("DomTarCad", "int");
  DefineCampo("DomNoiIni", "time");
  DefineCampo("DomNoiFim", "time");
  DefineCampo("DomNoiInt", "int");
  DefineCampo("DomNoiCad", "int");
  // This call consumes the columns gathered above, so the indexes and statements on the table must
  // come after it. It takes the connection as received, plus the name "rede" for the target.
  CriaArquivoSql("rede", "dentista", Conexao);
  IndexaSql("rede", "dentista", "nome", "nome", Conexao);
  IndexaSql("rede", "dentista", "id_dentista", "id_dentista", Conexao);
  // CriaArquivoSql and IndexaSql are told the target by the name "rede", but Sql, Vazia and Semeia
  // take only a connection. They therefore need the one ConexaoRede returns, not the Conexao
  // passed in.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Gives an id to rows that lack one: a row with recno 7 and a null or zero id_dentista gets 7,
  // while one that already has 12 keeps 12. Running it again changes nothing for rows already
  // filled. The null test is needed on its own, because in SQL a comparison of null with 0 is not
  // true.
  Sql("update dentista set id_dentista=recno where id_dentista is null or id_dentista=0", BancoRede);
  if (Vazia("dentista", "recno", BancoRede)) Semeia(BancoRede, "dentista", "Nome", {{"Profissional da Clínica"}});
}

// convenio: one health plan or agreement (PlanoSaude).
void TGenericoDb::CriaConvenio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Plans are referred to by this name, not by a number: convenious, procede, radiog, radioghst
  // and the radiogdt tables carry a PlanoSaude of the same 20 characters. Renaming a plan here
  // alone would leave their rows with the old name.
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("TabelaProcedimento", "varchar", "30");
  DefineCampo("IndiceRelacionado", "varchar", "30");
  DefineCampo("RegraFaturamento", "varchar", "20");
  CriaArquivoSql("rede", "convenio", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The values match the column list by position: the first PARTICULAR is the plan, CLINICA its
  // Tipo, the next two the procedure table and the index, and PAGAR REALIZADO the billing rule.
  // CriaConvenioUs seeds an index under the same name, PARTICULAR, so the three seeds in convenio,
  // convenious and procede fit together and that word must change in all of them at once.
  if (Vazia("convenio", "PlanoSaude", BancoRede))
    Semeia(BancoRede, "convenio", "PlanoSaude,Tipo,TabelaProcedimento,IndiceRelacionado,RegraFaturamento",
           {{"PARTICULAR", "CLINICA", "PARTICULAR", "PARTICULAR", "PAGAR REALIZADO"}});
}

// convenious: the value of the service unit (US) index of a plan or index name (PlanoSaude) in Indice, edited as the
// lookup table "Índice (US) Convênio".
void TGenericoDb::CriaConvenioUs(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("Indice", "double", "14,4");
  CriaArquivoSql("rede", "convenious", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Seeds the index that the starting plan names in IndiceRelacionado, with the value 1. The mixed
  // case of planosaude and indice does no harm, since MySQL ignores case in column names.
  if (Vazia("convenious", "planosaude", BancoRede))
    Semeia(BancoRede, "convenious", "PlanoSaude,indice", {{"PARTICULAR", "1"}});
}

// descconvenio: one discount of an agreement.
void TGenericoDb::CriaDescConvenio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The agreement is held by number here, unlike in procede and convenious, which carry the plan's
  // name. The index on this column serves the lookup of one agreement's discounts.
  DefineCampo("id_convenio", "int");
  DefineCampo("descricao", "varchar", "40");
  // Two separate discounts, for cash and for payment in instalments. With 10,4 there are six
  // digits before the point, so fewer than in the 14,4 columns of the price table.
  DefineCampo("descontoavista", "double", "10,4");
  DefineCampo("descontoaprazo", "double", "10,4");
  CriaArquivoSql("rede", "descconvenio", Conexao);
  IndexaSql("rede", "descconvenio", "id_convenio", "id_convenio", Conexao);
  IndexaSql("rede", "descconvenio", "descricao", "descricao", Conexao);
}

// procede: one dental procedure of a plan's price table.
void TGenericoDb::CriaProcede(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "60");
  // A plain blob, so one symbol picture is limited to 65,535 bytes in MySQL. The same holds for
  // Simbolo in the other vocabulary tables.
  DefineCampo("Simbolo", "blob");
  DefineCampo("Valor", "double", "14,4");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("CodigoPlano", "varchar", "20");
  DefineCampo("DescricaoPlano", "varchar", "40");
  DefineCampo("IndiceRelacionado", "varchar", "30");
  DefineCampo("Grupo", "varchar", "1");
  DefineCampo("ComPer", "double", "14,4");
  DefineCampo("ComVal", "double", "14,4");
  DefineCampo("Custo", "double", "14,4");
  CriaArquivoSql("rede", "procede", Conexao);
  IndexaSql("rede", "procede", "descricao", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The second list gives the prices and runs parallel to the names: IMPLANTE STANDARD at 900,
  // IMPLANTE OSSEOTITE at 1900, COROA CERAMICA at 990. Add or remove entries in both lists at the
  // same position, or the prices shift to other procedures.
  if (Vazia("procede", "recno", BancoRede))
    SemeiaSimbolos(BancoRede, "procede", {"IMPLANTE STANDARD", "IMPLANTE OSSEOTITE", "COROA CERAMICA"},
                   {"900", "1900", "990"});
  // Runs after the seeding because the seed passes only names and prices; in this order the new
  // rows get their plan in the same call. It also runs when the table already has data, so older
  // rows without a plan join PARTICULAR.
  Sql("update procede set PlanoSaude='PARTICULAR' where PlanoSaude is null or PlanoSaude=''", BancoRede);
  // Kept apart from the statement above since a row may have a plan but no index: such a row keeps
  // its plan and only gains the index.
  Sql("update procede set IndiceRelacionado='PARTICULAR' where IndiceRelacionado is null or IndiceRelacionado=''",
      BancoRede);
}

// espdente: a plain list of descriptions, started with "Cirurgião Dentista" when the table is
// empty.
void TGenericoDb::CriaEspDente(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "50");
  CriaArquivoSql("rede", "espdente", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("espdente", "descricao", BancoRede)) Semeia(BancoRede, "espdente", "Descricao", {{"Cirurgião Dentista"}});
}

// orgaodt: one dental organ ("Orgão Dentário").
void TGenericoDb::CriaOrgaoDt(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Simbolo", "blob");
  // No seeding follows, so this vocabulary starts empty and is filled by its users; code that
  // reads it must cope with no rows.
  CriaArquivoSql("rede", "orgaodt", Conexao);
}

// anomalia: one dental anomaly ("Anomalias Dentárias").
void TGenericoDb::CriaAnomalia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Simbolo", "blob");
  CriaArquivoSql("rede", "anomalia", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The names go in only while the table is empty. A single entry the user deletes therefore stays
  // deleted, but clearing the whole table brings the full list back on the next call. For the same
  // reason a name added or corrected here does not reach installations that already have rows. No
  // price list is passed, as these tables have no Valor column.
  if (Vazia("anomalia", "descricao", BancoRede))
    SemeiaSimbolos(BancoRede, "anomalia",
                   {"Anodontia",
                    "Dens in dente",
                    "Dente não irrompido",
                    "Dente parcialmente irrompido",
                    "Dente supranumerário",
                    "Dilaceração (Coronária)",
                    "Dilaceração (Radicular)",
                    "Geminação/Fusão",
                    "Giroversão",
                    "Hipoplasia de esmalte",
                    "Infra-oclusão",
                    "Macrodontia",
                    "Microdontia",
                    "Pérola de esmalte",
                    "Raiz fusionada",
                    "Raiz supranumerária",
                    "Retenção dentária",
                    "Supra-Oclusão",
                    "Taurodontia",
                    "Transposição"});
}

// periodonto: one change of the periodontium ("Alterações do Periodonto").
void TGenericoDb::CriaPeriodonto(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Simbolo", "blob");
  CriaArquivoSql("rede", "periodonto", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The longest entry, the one on the furca, has 49 characters and fits the 60 of Descricao. Check
  // a new entry against that width before adding it.
  if (Vazia("periodonto", "descricao", BancoRede))
    SemeiaSimbolos(BancoRede, "periodonto",
                   {"Cálculo dentário", "Perda óssea generalizada (Leve)", "Perda óssea generalizada (Moderada)",
                    "Perda óssea generalizada (Severa)", "Perda óssea Localizada (Circunferencial)",
                    "Perda óssea Localizada (Horizontal)", "Perda óssea Localizada (Com extensão apical)",
                    "Perda óssea Localizada (Semi-Circunferencial)", "Perda óssea Localizada (Vertical)",
                    "Perda óssea Localizada (Crateriforme)", "Perda óssea Localizada (Comprometimento da furca)",
                    "Perda óssea Localizada (Vestibular/lingual)"});
}

// periapic: one change of the periapical region ("Alterações da Região Periapical").
void TGenericoDb::CriaPeriapical(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The longest is the circumscribed rarefaction with radiopaque contour, at 78 characters; the 60
  // used by the sibling tables would not hold it.
  DefineCampo("Descricao", "varchar", "80");  // room for the longest of the changes below, whole
  DefineCampo("Simbolo", "blob");
  CriaArquivoSql("rede", "periapic", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("periapic", "descricao", BancoRede))
    SemeiaSimbolos(BancoRede, "periapic",
                   {"Aumento  do espaço periamentário", "Condensação óssea", "Rarefação óssea periapica circunscrita",
                    "Rarefação óssea periapica circunscrita com contorno radiopaco (imagem cistica)",
                    "Rarefação óssea periapical difusa"});
}

// outros: one other finding ("Outros").
void TGenericoDb::CriaOutros(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Simbolo", "blob");
  CriaArquivoSql("rede", "outros", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("outros", "descricao", BancoRede)) SemeiaSimbolos(BancoRede, "outros", {"Outros"});
}

// reldente: a tooth's number (Dente) with its name.
void TGenericoDb::CriaRelDente(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Text of 10 characters, like Dente0 to Dente15 in radiogdt, so the two can be compared without
  // converting.
  DefineCampo("Dente", "varchar", "10");
  DefineCampo("NomeDente", "varchar", "50");
  CriaArquivoSql("rede", "reldente", Conexao);
}

// segunda: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaSegunda(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "segunda", Conexao);
  // The third argument is the index name, the fourth its columns. With Dentista first, the index
  // serves a search for one professional, alone or within a range of dates; a search by date alone
  // gains little from it. The name DentData can recur in the other weekday tables because MySQL
  // needs index names to be unique only within a table.
  IndexaSql("rede", "segunda", "DentData", "Dentista,Data", Conexao);
  // Serves the search for a patient's appointments, which has to visit the seven weekday tables
  // one by one.
  IndexaSql("rede", "segunda", "SegPac", "Paciente", Conexao);
}

// terca: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaTerca(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "terca", Conexao);
  IndexaSql("rede", "terca", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "terca", "TerPac", "Paciente", Conexao);
}

// quarta: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaQuarta(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "quarta", Conexao);
  IndexaSql("rede", "quarta", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "quarta", "QuaPac", "Paciente", Conexao);
}

// quinta: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaQuinta(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "quinta", Conexao);
  IndexaSql("rede", "quinta", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "quinta", "QuiPac", "Paciente", Conexao);
}

// sexta: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaSexta(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "sexta", Conexao);
  IndexaSql("rede", "sexta", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "sexta", "SexPac", "Paciente", Conexao);
}

// sabado: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaSabado(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "sabado", Conexao);
  IndexaSql("rede", "sabado", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "sabado", "SabPac", "Paciente", Conexao);
}

// domingo: one appointment slot of a professional on a Monday.
void TGenericoDb::CriaDomingo(QObject*, TZConnection* Conexao) {
  CamposSegunda();
  CriaArquivoSql("rede", "domingo", Conexao);
  IndexaSql("rede", "domingo", "DentData", "Dentista,Data", Conexao);
  IndexaSql("rede", "domingo", "DomPac", "Paciente", Conexao);
}

// agnhst: archived appointment slots of every weekday, with the columns of segunda in the same order.
void TGenericoDb::CriaAgnHst(QObject*, TZConnection* Conexao) {
  // Using the shared list keeps the order equal to that of the weekday tables, so rows can be
  // archived even by a copy that goes by position. A column put directly in this method would
  // break that.
  CamposSegunda();
  CriaArquivoSql("rede", "agnhst", Conexao);
}

// espera: one entry of the waiting list.
void TGenericoDb::CriaEspera(QObject*, TZConnection* Conexao) {
  // Does not use CamposSegunda: it adds DataEvento, has no DataHoraGerou or DataHoraMarcou, and
  // lists the times before the names of who did the steps. Moving an entry to or from a weekday
  // table therefore needs the columns named on both sides.
  DefineCampo("Recno", "int");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("Atendente", "varchar", "40");
  DefineCampo("Data", "datetime");
  DefineCampo("DataEvento", "date");
  DefineCampo("Motivo", "varchar", "30");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("Paciente", "varchar", "60");
  DefineCampo("Servico", "varchar", "60");
  DefineCampo("Retorno", "varchar", "60");
  DefineCampo("DataHoraConfirmado", "datetime");
  DefineCampo("DataHoraChegada", "datetime");
  DefineCampo("DataHoraAtendimento", "datetime");
  DefineCampo("DataHoraConclusao", "datetime");
  DefineCampo("Observacao", "varchar", "100");
  DefineCampo("QuemGerou", "varchar", "20");
  DefineCampo("QuemMarcou", "varchar", "20");
  DefineCampo("QuemConfirmou", "varchar", "20");
  DefineCampo("QuemConfirmouChegada", "varchar", "20");
  DefineCampo("QuemIniciouAtendimento", "varchar", "20");
  DefineCampo("QuemFezConclusao", "varchar", "20");
  DefineCampo("Empresa", "varchar", "15");
  CriaArquivoSql("rede", "espera", Conexao);
}

// radiog: one patient record of a company.
void TGenericoDb::CriaRadiog(QObject*, TZConnection* Conexao) {
  // Keep this list in step with the one in CriaRadiogHst: the two are written out separately, so a
  // column added only here has no place to go when a record is archived.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("NF", "varchar", "10");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Denticao", "blob");
  DefineCampo("DentistaResponsavel", "varchar", "50");
  DefineCampo("Estilo", "varchar", "20");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("Observacao", "blob");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("Conclusao", "datetime");
  DefineCampo("Origem", "varchar", "15");
  DefineCampo("DentistaOutro", "varchar", "50");
  CriaArquivoSql("rede", "radiog", Conexao);
  IndexaSql("rede", "radiog", "cliente", "cliente", Conexao);
  // Lines and pictures refer to their record by Numero, so this index serves the way back from
  // radiogdt or fotorad to the record.
  IndexaSql("rede", "radiog", "numero", "numero", Conexao);
}

// radiogdt: one line of a patient record (Numero as in radiog).
void TGenericoDb::CriaRadiogDT(QObject*, TZConnection* Conexao) {
  CamposRadiogDT();
  CriaArquivoSql("rede", "radiogdt", Conexao);
  // Must follow the creation, which guarantees that the table exists. It replaces null so that
  // comparisons on sequencia also match these lines, as in SQL a comparison with null is not true.
  // Lines with a value are left alone, so repeating it is harmless.
  Sql("update radiogdt set sequencia='' where sequencia is null", ConexaoRede(Conexao));
}

// fotorad: one picture of a patient record (Numero as in radiog).
void TGenericoDb::CriaFotoRad(QObject*, TZConnection* Conexao) {
  CamposFotoRad();
  CriaArquivoSql("rede", "fotorad", Conexao);
}

// radioghst: archived radiog rows.
void TGenericoDb::CriaRadiogHst(QObject*, TZConnection* Conexao) {
  // The same 19 columns as radiog, but in another order: DentistaResponsavel comes after Dentista,
  // and Conclusao before Total. An archiving statement must name its columns; copied by position,
  // the amount in Total would land in the datetime column Conclusao.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("NF", "varchar", "10");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Denticao", "blob");
  DefineCampo("Estilo", "varchar", "20");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("DentistaResponsavel", "varchar", "50");
  DefineCampo("Observacao", "blob");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("Conclusao", "datetime");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("Origem", "varchar", "15");
  DefineCampo("DentistaOutro", "varchar", "50");
  CriaArquivoSql("rede", "radioghst", Conexao);
  IndexaSql("rede", "radioghst", "Cliente", "Cliente", Conexao);
}

// radiogdthst: archived radiogdt rows.
void TGenericoDb::CriaRadiogDTHst(QObject*, TZConnection* Conexao) {
  CamposRadiogDT();
  // The replacement of null Sequencia done for radiogdt is not repeated here, so code that reads
  // archived lines should allow for null.
  CriaArquivoSql("rede", "radiogdthst", Conexao);
}

// fotoradhst: archived fotorad rows.
void TGenericoDb::CriaFotoRadHst(QObject*, TZConnection* Conexao) {
  CamposFotoRad();
  CriaArquivoSql("rede", "fotoradhst", Conexao);
}

// motivo: one reason of an appointment, with the usual duration in minutes (Duracao), a commission and a symbol
// picture.
void TGenericoDb::CriaMotivo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "30");
  // The seed below fills only descricao, so the starting reasons bring no duration or commission
  // of their own; code that plans a slot from Duracao must handle a reason without one.
  DefineCampo("Duracao", "int");
  DefineCampo("Comissao", "double", "14,4");
  DefineCampo("Simbolo", "blob");
  CriaArquivoSql("rede", "motivo", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Each inner pair of braces is one row, so this adds twenty rows of one column, whereas the seed
  // of convenio is one row of five. The longest text, TROCA DE ELASTIQUE, has 18 characters, well
  // within the 30 shared with Motivo in the appointments.
  if (Vazia("motivo", "descricao", BancoRede))
    Semeia(BancoRede, "motivo", "descricao",
           {{"ARCO LINGUAL"}, {"BANDA"},      {"CASO ESTUDADO"}, {"COLOCAR ARCOS"},      {"CONSERTO"},
            {"CONSULTA"},     {"CONTENÇÃO"},  {"CONVERSAR"},     {"DOCUMENTAÇÃO"},       {"MANUTENÇÃO"},
            {"MONTAGEM"},     {"PLACA"},      {"RETORNO"},       {"RETIRAR APARELHO"},   {"RETRAÇÃO"},
            {"SEPARADOR"},    {"TRATAMENTO"}, {"TROCA DE ARCO"}, {"TROCA DE ELASTIQUE"}, {"TROCA DE RETRAÇÃO"}});
}
