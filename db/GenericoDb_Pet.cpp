// Table routines. Pet shop and veterinary clinic.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// petanimal: one animal of a customer.
void TGenericoDb::CriaPetAnimal(QObject*, TZConnection* Conexao) {
  // None of the DefineCampo calls names a table; the columns go to the table named in the
  // CriaArquivoSql call that closes the list. The list must therefore be complete before that
  // call, and no column of another table may be declared in between.
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("codigo", "varchar", "10");
  DefineCampo("nome", "varchar", "60");
  DefineCampo("sexo", "varchar", "1");
  // Breed is held as text, as are pelagem and especie below, each 30 characters wide like
  // descricao in petraca, petpelagem and petespecie. If one side is widened the other has to
  // follow, or a longer name no longer fits in the animal's row.
  DefineCampo("raca", "varchar", "30");
  // Pairs with the id_habitacao column of pethabitacao, which CriaPetHabitacao fills from recno
  // for rows that lack it.
  DefineCampo("id_habitacao", "int");
  DefineCampo("chip", "varchar", "30");
  DefineCampo("pelagem", "varchar", "30");
  DefineCampo("pedigree", "varchar", "30");
  DefineCampo("especie", "varchar", "30");
  DefineCampo("foto", "longblob");
  DefineCampo("nascimento", "date");
  DefineCampo("falecimento", "date");
  DefineCampo("servicoperfil", "longblob");
  DefineCampo("Atualizado", "datetime");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  // Has to come before the indexes and the two statements at the end, since these name the table
  // and its columns and would fail while either is absent.
  CriaArquivoSql("rede", "petanimal", Conexao);
  // The third argument is the index name and the fourth its columns, so the index named petanimal
  // is the one on nome.
  IndexaSql("rede", "petanimal", "petanimal", "nome", Conexao);
  IndexaSql("rede", "petanimal", "codigo", "codigo", Conexao);
  IndexaSql("rede", "petanimal", "chip", "chip", Conexao);
  IndexaSql("rede", "petanimal", "id_cliente", "id_cliente", Conexao);
  // Two columns in one index let the database find the animals of one customer already in name
  // order. It serves a search on id_cliente alone too, but not one on nome alone, which needs the
  // first index.
  IndexaSql("rede", "petanimal", "clianimal", "id_cliente,nome", Conexao);
  IndexaSql("rede", "petanimal", "id_animal", "id_animal", Conexao);
  // Sql takes a connection but no database name, unlike the calls above that pass "rede", so the
  // matching connection is fetched once here and used for both statements.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Both tests are needed, because in SQL a null name is not equal to ''. The delete runs on every
  // check, so an animal saved without a name disappears at the next one. It comes before the key
  // update so that such rows are gone before keys are given out.
  Sql("delete from petanimal where nome='' or nome is null", BancoRede);
  // Gives a key to rows that have none. A row with recno 57 and id_animal null or 0 gets 57, while
  // a row with recno 58 and id_animal 12 keeps 12. Keys already set must stay as they are, because
  // the weighings, consultations and exams refer to the animal by id_animal.
  Sql("update petanimal set id_animal=recno where id_animal is null or id_animal=0", BancoRede);
}

// petpeso: one weighing of an animal (id_animal), with its owner, the operator who recorded it, the date and the weight
// in kilograms.
void TGenericoDb::CriaPetPeso(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_animal", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("data", "date");
  // Eight digits in all with three after the point, so the largest weight is 99999.999 and the
  // finest step is one gram. A weight of 4.2506 is stored as 4.251.
  DefineCampo("peso", "double", "8,3");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petpeso", Conexao);
  // Lookups go by animal, so the index is on id_animal; the search by owner through id_cliente has
  // no index of its own here.
  IndexaSql("rede", "petpeso", "petpeso", "id_animal", Conexao);
}

// petocorrencia: one occurrence in an animal's history.
void TGenericoDb::CriaPetOcorrencia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("codigo", "varchar", "10");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("data", "date");
  DefineCampo("Hora", "time");
  // Free text of the occurrence. A longblob stores bytes without a character set, so the program
  // that writes the text and the one that reads it must agree on the encoding.
  DefineCampo("ocorrencia", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petocorrencia", Conexao);
  IndexaSql("rede", "petocorrencia", "petocorrencia", "id_animal", Conexao);
}

// petconsulta: one consultation of an animal.
void TGenericoDb::CriaPetConsulta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_animal", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_veterinario", "int");
  // Day and time are separate columns, so putting an animal's consultations in order takes a sort
  // on data and then on hora.
  DefineCampo("data", "date");
  DefineCampo("hora", "time");
  DefineCampo("anamenese", "longblob");
  DefineCampo("observacao", "longblob");
  DefineCampo("obsreceita", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petconsulta", Conexao);
  IndexaSql("rede", "petconsulta", "petconsulta", "id_animal", Conexao);
}

// petreceitadet: one item of the prescription of a consultation (id_consulta is its recno).
void TGenericoDb::CriaPetReceitaDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_consulta", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("id_medicamento", "int");
  DefineCampo("remedio", "varchar", "100");
  // The quantity is text, so it can hold a number with its unit, such as "2 caixas". Adding up
  // such values in SQL would need a conversion first.
  DefineCampo("qtde", "varchar", "20");
  // A blob ends at 65,535 bytes, while posologia in petmedicamento is a longblob. A text taken
  // over from there has to stay within the smaller limit.
  DefineCampo("posologia", "blob");
  DefineCampo("uso", "varchar", "10");
  DefineCampo("ondecomprar", "varchar", "20");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petreceitadet", Conexao);
  IndexaSql("rede", "petreceitadet", "petreceitadet", "id_consulta", Conexao);
}

// petvacina: one vaccine.
void TGenericoDb::CriaPetVacina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("dose", "int");
  DefineCampo("peridodias", "int");
  DefineCampo("aplicacao", "longblob");
  DefineCampo("tipo", "varchar", "10");
  DefineCampo("codigo", "varchar", "80");
  CriaArquivoSql("rede", "petvacina", Conexao);
  IndexaSql("rede", "petvacina", "petvacina", "id_estoque", Conexao);
  // Only null is replaced: a row whose tipo is an empty text or another value stays as it is. The
  // column holds 10 characters, of which 'Adulto' takes 6.
  Sql("update petvacina set tipo='Adulto' where tipo is null", ConexaoRede(Conexao));
}

// petdosevacina: one dose of a vaccine for an animal.
void TGenericoDb::CriaPetDoseVacina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_animal", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_vacina", "int");
  // Text of up to 5 characters here, whereas dose in petvacina is an int; a comparison of the two
  // makes the database convert one of them.
  DefineCampo("dose", "varchar", "5");
  // Planned and actual dates have a column each, so entering the day of the application does not
  // overwrite the day that was planned.
  DefineCampo("dataprevista", "date");
  DefineCampo("dataefetivada", "date");
  DefineCampo("id_laboratorio", "int");
  DefineCampo("lote", "varchar", "20");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petdosevacina", Conexao);
  IndexaSql("rede", "petdosevacina", "petdosevacina", "id_animal", Conexao);
}

// petlaboratorio: one laboratory that makes vaccines and medicines, with its own key id_laboratorio (equal to recno
// after the check).
void TGenericoDb::CriaPetLaboratorio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_laboratorio", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "petlaboratorio", Conexao);
  IndexaSql("rede", "petlaboratorio", "petlaboratorio", "id_laboratorio", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Starter names go in only while Vazia answers true, so a name that was renamed or deleted does
  // not come back at each check. Semeia is given only descricao, which leaves id_laboratorio to
  // the update below; seeding must therefore come first, or the new rows would wait for their key
  // until the next check.
  if (Vazia("petlaboratorio", "descricao", BancoRede))
    Semeia(BancoRede, "petlaboratorio", "descricao", {{"Pfizer"}, {"Virbac"}, {"Basken"}});
  // Copies recno into the rows without a key: a seeded laboratory that got recno 2 becomes
  // id_laboratorio 2. Rows that already have a key are not touched, so the doses in petdosevacina
  // keep pointing to the same laboratory.
  Sql("update petlaboratorio set id_laboratorio=recno where id_laboratorio is null", BancoRede);
}

// petmedicamento: one medicine (lookup table "Tabela de medicamentos").
void TGenericoDb::CriaPetMedicamento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_medicamento", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("NomeComercial", "varchar", "30");
  DefineCampo("NomeQuimico", "varchar", "30");
  DefineCampo("Apresentacao", "longblob");
  DefineCampo("indicacao", "longblob");
  DefineCampo("posologia", "longblob");
  // Holds the laboratory as text rather than as an id_laboratorio, so renaming a row of
  // petlaboratorio does not change the medicines that mention it.
  DefineCampo("laboratorio", "varchar", "65");
  DefineCampo("observacao", "longblob");
  DefineCampo("dosagem", "longblob");
  DefineCampo("Atencao", "varchar", "30");
  DefineCampo("uso", "varchar", "10");
  CriaArquivoSql("rede", "petmedicamento", Conexao);
  // One index per column, each under its own name.
  IndexaSql("rede", "petmedicamento", "id_medicamento", "id_medicamento", Conexao);
  IndexaSql("rede", "petmedicamento", "NomeComercial", "NomeComercial", Conexao);
  // The index that bears the table's name covers NomeQuimico; a search for an index called
  // NomeQuimico would find none.
  IndexaSql("rede", "petmedicamento", "petmedicamento", "NomeQuimico", Conexao);
  // petreceitadet has an id_medicamento as well, so a key once given has to last. The condition
  // limits the copy to null and 0: recno 31 with key 0 becomes 31, and a row with key 7 stays 7.
  Sql("update petmedicamento set id_medicamento=recno where id_medicamento is null or id_medicamento=0",
      ConexaoRede(Conexao));
}

// pethemograma: one blood count.
void TGenericoDb::CriaPetHemograma(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("Terminou", "date");
  // From here to CHCM the results are numbers with 16 digits, 12 before the point and 4 after, so
  // they can be compared and averaged in SQL. A fifth decimal is rounded off when the value is
  // stored.
  DefineCampo("hemacias", "double", "16,4");
  DefineCampo("hemoglobina", "double", "16,4");
  DefineCampo("hematocrito", "double", "16,4");
  DefineCampo("proteinas", "double", "16,4");
  DefineCampo("plaquetas", "double", "16,4");
  DefineCampo("leucocitos", "double", "16,4");
  DefineCampo("metamielocitos", "double", "16,4");
  DefineCampo("bastonetes", "double", "16,4");
  DefineCampo("segmentados", "double", "16,4");
  DefineCampo("eosinofilos", "double", "16,4");
  DefineCampo("basofilos", "double", "16,4");
  DefineCampo("linfocitos", "double", "16,4");
  DefineCampo("monocitos", "double", "16,4");
  DefineCampo("eritrocitos", "double", "16,4");
  DefineCampo("linfocitosatipicos", "double", "16,4");
  DefineCampo("VCM", "double", "16,4");
  DefineCampo("HCM", "double", "16,4");
  DefineCampo("CHCM", "double", "16,4");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "pethemograma", Conexao);
  IndexaSql("rede", "pethemograma", "pethemograma", "id_animal", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Sets again the type that the column list above already declares, once the table exists. The
  // two places must agree: if plaquetas became 18,2 in the list alone, this call would still ask
  // for double(16,4). The same holds for leucocitos.
  AlteraTipoColuna(BancoRede, "pethemograma", "plaquetas", "double(16,4)");
  AlteraTipoColuna(BancoRede, "pethemograma", "leucocitos", "double(16,4)");
}

// peturina: one urine exam.
void TGenericoDb::CriaPetUrina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("Terminou", "date");
  DefineCampo("volume", "double", "16,4");
  DefineCampo("colheita", "varchar", "30");
  DefineCampo("aspecto", "varchar", "30");
  DefineCampo("cor", "varchar", "30");
  DefineCampo("odor", "varchar", "30");
  // A whole number, so a density read as 1.025 has to be entered as 1025. Stored as 1.025 it would
  // be rounded to 1.
  DefineCampo("densidade", "int");
  DefineCampo("ph", "double", "16,4");
  DefineCampo("proteinas", "double", "16,4");
  DefineCampo("glicose", "double", "16,4");
  // From corposcetonicos to outros the findings are text of 30 characters, so a word or a grade
  // fits as well as a count. hemacias and leucocitos have the same names in pethemograma but are
  // numbers there, so the two exams cannot be compared column by column.
  DefineCampo("corposcetonicos", "varchar", "30");
  DefineCampo("bilirrubina", "varchar", "30");
  DefineCampo("urobilinogenio", "varchar", "30");
  DefineCampo("sangueoculto", "varchar", "30");
  DefineCampo("nitritos", "varchar", "30");
  DefineCampo("hemacias", "varchar", "30");
  DefineCampo("leucocitos", "varchar", "30");
  DefineCampo("cilindros", "varchar", "30");
  DefineCampo("celulasdescamat", "varchar", "30");
  DefineCampo("cristais", "varchar", "30");
  DefineCampo("outros", "varchar", "30");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "peturina", Conexao);
  IndexaSql("rede", "peturina", "peturina", "id_animal", Conexao);
}

// petfezes: one stool exam.
void TGenericoDb::CriaPetFezes(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("Terminou", "date");
  // One text column for each parasite from here to isospora. A finding for another one needs its
  // own DefineCampo above the CriaArquivoSql call, or it goes into observacao.
  DefineCampo("ancylostoma", "varchar", "30");
  DefineCampo("dipillidium", "varchar", "30");
  DefineCampo("spirocerca", "varchar", "30");
  DefineCampo("toxocara", "varchar", "30");
  DefineCampo("trichuris", "varchar", "30");
  DefineCampo("giardia", "varchar", "30");
  DefineCampo("isospora", "varchar", "30");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petfezes", Conexao);
  IndexaSql("rede", "petfezes", "petfezes", "id_animal", Conexao);
}

// petsangue: one biochemistry exam.
void TGenericoDb::CriaPetSangue(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("Terminou", "date");
  DefineCampo("albumina", "double", "16,4");
  DefineCampo("proteinas", "double", "16,4");
  DefineCampo("globulinas", "double", "16,4");
  DefineCampo("fibrinogenio", "double", "16,4");
  DefineCampo("bilirrubinatotal", "double", "16,4");
  DefineCampo("bilirrubinadiret", "double", "16,4");
  DefineCampo("ast", "double", "16,4");
  DefineCampo("alt", "double", "16,4");
  DefineCampo("fosfatase", "double", "16,4");
  DefineCampo("ureia", "double", "16,4");
  DefineCampo("creatina", "double", "16,4");
  DefineCampo("glicose", "double", "16,4");
  DefineCampo("colesterol", "double", "16,4");
  DefineCampo("observacao", "longblob");
  DefineCampo("bilirrubinaindireta", "double", "16,4");
  DefineCampo("potassio", "double", "16,4");
  DefineCampo("sodio", "double", "16,4");
  DefineCampo("fosforo", "double", "16,4");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petsangue", Conexao);
  IndexaSql("rede", "petsangue", "petsangue", "id_animal", Conexao);
}

// petcoracao: one electrocardiogram.
void TGenericoDb::CriaPetCoracao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("Terminou", "date");
  // These readings and the wave measures below are text, so the database sorts them as text: "100"
  // comes before "90". Work with them as numbers needs a conversion.
  DefineCampo("sensibilidade", "varchar", "10");
  DefineCampo("velocidade", "varchar", "10");
  DefineCampo("frequencia", "varchar", "10");
  DefineCampo("eixo", "varchar", "30");
  DefineCampo("ritmo", "varchar", "30");
  DefineCampo("der_d2_onda_p", "varchar", "30");
  DefineCampo("der_d2_qrs", "varchar", "30");
  DefineCampo("der_d2_onda_r", "varchar", "30");
  DefineCampo("der_d2_espaco_pr", "varchar", "30");
  DefineCampo("der_cv6lu_onda_r", "varchar", "30");
  DefineCampo("der_cv6lu_onda_s", "varchar", "30");
  DefineCampo("der_cv6ll_onda_r", "varchar", "30");
  DefineCampo("der_cv6ll_onda_s", "varchar", "30");
  DefineCampo("der_cv5rl_onda_t", "varchar", "30");
  DefineCampo("der_v10_qrs", "varchar", "30");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petcoracao", Conexao);
  IndexaSql("rede", "petcoracao", "petcoracao", "id_animal", Conexao);
}

// petmontado: one free-form exam.
void TGenericoDb::CriaPetMontado(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_animal", "int");
  DefineCampo("id_Cliente", "int");
  DefineCampo("id_veterinario", "int");
  DefineCampo("data", "date");
  DefineCampo("titulo", "varchar", "60");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petmontado", Conexao);
  IndexaSql("rede", "petmontado", "petmontado", "id_animal", Conexao);
}

// petexaanimal: one exam of an animal of a type in petexame (id_exame).
void TGenericoDb::CriaPetExaAnimal(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_animal", "int");
  DefineCampo("id_cliente", "int");
  // petexame has no key besides its Recno, so the type is found through that number. Deleting a
  // type and entering it again gives it another row, to which older exams do not point.
  DefineCampo("id_exame", "int");
  DefineCampo("data", "date");
  DefineCampo("parecer", "longblob");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petexaanimal", Conexao);
  IndexaSql("rede", "petexaanimal", "petexaanimal", "id_animal", Conexao);
}

// petfotoexame: one picture or scanned document of an exam (id_exaanimal is the petexaanimal row).
void TGenericoDb::CriaPetFotoExame(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("id_exaanimal", "int");
  // Only the path is stored, in up to 100 characters, unlike foto in petanimal, which is a
  // longblob in the row itself. A file that is moved or renamed outside the database leaves this
  // path pointing at nothing.
  DefineCampo("caminho", "varchar", "100");
  DefineCampo("diagnostico", "longblob");
  DefineCampo("paginas", "int");
  DefineCampo("id_rep", "int");
  CriaArquivoSql("rede", "petfotoexame", Conexao);
  IndexaSql("rede", "petfotoexame", "petfotoexame", "id_exaanimal", Conexao);
}

// petespecie: one species, with a short code. The table has no key besides Recno, and petanimal
// holds its species as text, so a description changed here does not reach the animals already
// registered.
void TGenericoDb::CriaPetEspecie(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("codigo", "varchar", "3");
  CriaArquivoSql("rede", "petespecie", Conexao);
  IndexaSql("rede", "petespecie", "petespecie", "descricao", Conexao);
}

// petpelagem: one coat, with a short code ("Tabela de Pelagem").
void TGenericoDb::CriaPetPelagem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("codigo", "varchar", "3");
  CriaArquivoSql("rede", "petpelagem", Conexao);
  IndexaSql("rede", "petpelagem", "petpelagem", "descricao", Conexao);
}

// petraca: one breed, with its picture (fotoraca) and a short code ("Tabela de Raças").
void TGenericoDb::CriaPetRaca(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("fotoraca", "longblob");
  DefineCampo("codigo", "varchar", "3");
  CriaArquivoSql("rede", "petraca", Conexao);
  IndexaSql("rede", "petraca", "petraca", "descricao", Conexao);
}

// pethabitacao: one kind of habitation of an animal, with its own key id_habitacao (equal to recno after the check).
void TGenericoDb::CriaPetHabitacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_habitacao", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "pethabitacao", Conexao);
  IndexaSql("rede", "pethabitacao", "id_habitacao", "id_habitacao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Seeding comes before the key update because Semeia fills only descricao. On a new table the
  // three kinds are inserted first and then take their id_habitacao from recno in the same run, so
  // animals can refer to them at once.
  if (Vazia("pethabitacao", "Recno", BancoRede))
    Semeia(BancoRede, "pethabitacao", "descricao", {{"Apartamento"}, {"Casa"}, {"Fazenda"}});
  // Rows with null or 0 take their recno. A key that is already set is kept, since petanimal
  // stores it for each animal.
  Sql("update pethabitacao set id_habitacao=recno where id_habitacao is null or id_habitacao=0", BancoRede);
}

// petexame: one exam type, with its application notes and the text mask of its report (mascara) ("Tabela de Exames").
void TGenericoDb::CriaPetExame(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "60");
  DefineCampo("aplicacao", "longblob");
  DefineCampo("mascara", "longblob");
  CriaArquivoSql("rede", "petexame", Conexao);
  IndexaSql("rede", "petexame", "petexame", "descricao", Conexao);
}

// petpatologia: one pathology.
void TGenericoDb::CriaPetPatologia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("codigo", "varchar", "6");
  DefineCampo("descricao", "varchar", "60");
  DefineCampo("observacao", "longblob");
  CriaArquivoSql("rede", "petpatologia", Conexao);
  // The index is on codigo, not on descricao as in petexame, so a search by code is the quick one
  // here.
  IndexaSql("rede", "petpatologia", "petpatologia", "codigo", Conexao);
}

// petsituacao: one situation of an attendance ("Tabela de situação do atendimento").
void TGenericoDb::CriaPetSituacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "25");  // "Pendente de Pagamento" whole
  CriaArquivoSql("rede", "petsituacao", Conexao);
  IndexaSql("rede", "petsituacao", "petsituacao", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // There is no key column to fill afterwards, so the seeding ends the routine. Once the table has
  // rows, changing this list has no effect on it: a new situation then has to be entered in the
  // table itself.
  if (Vazia("petsituacao", "recno", BancoRede))
    Semeia(BancoRede, "petsituacao", "descricao",
           {{"Em Atendimento"},
            {"Concluído"},
            {"Finalizado"},
            {"Pendente de Pagamento"},
            {"Hora Marcada"},
            {"Aguardando Dono"},
            {"Leva e Traz"},
            {"Pendente Produto"}});
}
