// Table routines. Organizer: tickets, activities, procedures, projects and the client-edition contracts.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Columns of andamat, shared by andamhs.
void CamposAndamAT() {
  // DefineCampo receives no table name and no connection, so the columns pile up in shared state
  // until CriaArquivoSql is called with a table name. A caller must therefore run this list
  // directly before its own CriaArquivoSql. A DefineCampo meant for another table, slipped in
  // between, would end up in this one.
  DefineCampo("Recno", "int");
  DefineCampo("setor", "int");
  DefineCampo("id_setor", "int");
  // Both user columns have the same width of 40 as Atendente in atendcli and concluid, so a user
  // name that fits the ticket also fits its steps. Widen them together.
  DefineCampo("atendente", "varchar", "40");
  DefineCampo("atendenteorigem", "varchar", "40");
  // Numero is varchar 20 here, in atendcli and in concluid. A step finds its ticket by this text,
  // so a longer ticket number needs the wider column in all four tables, counting andamhs, which
  // gets this same list.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Lido", "datetime");
  DefineCampo("Ciente", "datetime");
  DefineCampo("InicioTrabalho", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("Prazo", "datetime");
  // The text of the step is a longblob, which MySQL stores as bytes without a character set. The
  // code that writes and the code that reads must agree on the encoding, and comparisons on it are
  // byte by byte, hence case sensitive.
  DefineCampo("Andamento", "longblob");
  DefineCampo("arquivocaminho", "varchar", "150");
  DefineCampo("arquivotipo", "varchar", "20");
  DefineCampo("arquivoatualizado", "datetime");
  DefineCampo("arquivovisto", "datetime");
  DefineCampo("Alerta", "datetime");
  DefineCampo("Remarcado", "int");
  DefineCampo("QtdeSolucao", "int");
  DefineCampo("checado", "char", "1");
  DefineCampo("tipo", "char", "1");
}

// Columns of atendclianexo, shared by concluidanexo.
void CamposAtendcliAnexo() {
  // One list serves both attachment tables, so a column added here reaches atendclianexo and
  // concluidanexo alike and their rows stay interchangeable column for column. As with the steps,
  // CriaArquivoSql has to follow at once.
  DefineCampo("Recno", "int");
  // The type name integer is a synonym of int in MySQL, so this column compares with an int Recno
  // without conversion.
  DefineCampo("id_Atendimento", "integer");
  DefineCampo("arquivocaminho", "varchar", "150");
  DefineCampo("arquivoatualizado", "datetime");
  DefineCampo("arquivotipo", "varchar", "20");
  DefineCampo("atendente", "varchar", "40");
  DefineCampo("obs", "longblob");
}

}  // namespace

// atendcli: one open ticket of the organizer, a service call of a customer or an internal task.
void TGenericoDb::CriaAtendCli(QObject*, TZConnection* Conexao) {
  // The columns are collected first, then CriaArquivoSql uses them for atendcli, and the indexes
  // come last because they need an existing table. The other routines keep this same order.
  DefineCampo("Recno", "int");
  DefineCampo("classificacao", "varchar", "2");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Inicio", "datetime");
  DefineCampo("PrevisaoConclusao", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("RetornoCliente", "datetime");
  // Duracao is text, not a number or a time. Sorting compares characters, so "10" comes before
  // "9", and a sum needs a conversion first.
  DefineCampo("Duracao", "varchar", "12");
  DefineCampo("Atendente", "varchar", "40");
  DefineCampo("Sistema", "varchar", "20");
  DefineCampo("Versao", "varchar", "15");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("ResumoProblema", "varchar", "100");
  DefineCampo("Contato", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("Problema", "longblob");
  DefineCampo("Solucao", "longblob");
  DefineCampo("Prioridade", "varchar", "30");
  DefineCampo("PrazoConclusao", "datetime");
  DefineCampo("Situacao", "blob");
  // The size "16,4" means 16 digits in all with 4 after the point, so the largest value is
  // 999999999999.9999. The type is still a binary double, so compare amounts after rounding rather
  // than for exact equality.
  DefineCampo("Total", "double", "16,4");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Objeto", "varchar", "40");
  DefineCampo("Assunto", "varchar", "100");
  DefineCampo("perfil", "varchar", "80");
  DefineCampo("Privado", "char", "1");
  DefineCampo("Sugestao", "longblob");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("Som", "varchar", "50");
  DefineCampo("Alerta", "datetime");
  DefineCampo("Remarcado", "int");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("CobradoCalimo", "int");
  // The alias "rede" selects the database and the second argument the table. Keep the table name
  // in lower case, as the SQL texts here do, because MySQL tells table names apart by case on some
  // systems, Linux servers among them.
  CriaArquivoSql("rede", "atendcli", Conexao);
  // The arguments are alias, table, index name, indexed column and connection. Index name and
  // column are often the same word, as here, which hides their order; the customer index below,
  // atendcli_cliente on Cliente, shows it.
  IndexaSql("rede", "atendcli", "Numero", "Numero", Conexao);
  IndexaSql("rede", "atendcli", "objeto", "objeto", Conexao);
  // This call comes after CriaArquivoSql because the index needs both the table and its Cliente
  // column.
  IndexaAtendCliCliente(Conexao);
}

// This index has a method of its own that uses none of the collected columns, so it can be run on
// an existing atendcli without repeating the column list. Its only precondition is that the table
// already has the column Cliente.
void TGenericoDb::IndexaAtendCliCliente(TZConnection* Conexao) {
  IndexaSql("rede", "atendcli", "atendcli_cliente", "Cliente", Conexao);
}

// concluid: one concluded ticket, with the columns of atendcli in another order.
void TGenericoDb::CriaConcluid(QObject*, TZConnection* Conexao) {
  // The order matters when a ticket is moved between the two tables: Cliente is the 2nd column
  // here but the 16th in atendcli, and classificacao is 5th against 2nd. A copy must name its
  // columns, since an insert fed by select * would pair classificacao with Cliente. A column added
  // to one table belongs in the other as well.
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_clipot", "int");
  DefineCampo("classificacao", "varchar", "2");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Inicio", "datetime");
  DefineCampo("PrevisaoConclusao", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("RetornoCliente", "datetime");
  DefineCampo("Duracao", "varchar", "12");
  DefineCampo("Atendente", "varchar", "40");
  DefineCampo("Sistema", "varchar", "20");
  DefineCampo("Versao", "varchar", "15");
  DefineCampo("ResumoProblema", "varchar", "100");
  DefineCampo("Contato", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("Problema", "longblob");
  DefineCampo("Solucao", "longblob");
  DefineCampo("Prioridade", "varchar", "30");
  // This is a plain date, while atendcli declares the same column as datetime. A deadline of 10
  // May 17:30 is kept here as 10 May, so code that reads both tables cannot count on a time of
  // day.
  DefineCampo("PrazoConclusao", "date");
  DefineCampo("Situacao", "blob");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Objeto", "varchar", "40");
  DefineCampo("Assunto", "varchar", "100");
  DefineCampo("perfil", "varchar", "80");
  DefineCampo("Privado", "char", "1");
  DefineCampo("Sugestao", "longblob");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("Som", "varchar", "50");
  DefineCampo("Alerta", "datetime");
  DefineCampo("Remarcado", "int");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("CobradoCalimo", "int");
  CriaArquivoSql("rede", "concluid", Conexao);
  // Of the three indexes of atendcli only the one on Numero is repeated here. A search of
  // concluded tickets by Cliente or Objeto gets no help from an index made in this routine.
  IndexaSql("rede", "concluid", "Numero", "Numero", Conexao);
}

// andamat: one progress step of an open ticket (Numero, Maquina), addressed to one user (atendente, with setor and
// id_setor) by another (atendenteorigem), with its moments, deadline, text and attached file.
void TGenericoDb::CriaAndamAT(QObject*, TZConnection* Conexao) {
  CamposAndamAT();
  CriaArquivoSql("rede", "andamat", Conexao);
  // The index covers Numero alone, although a ticket is identified by Numero and Maquina together.
  // It narrows the search to the steps with that number, and a query must still test Maquina to
  // keep two machines' tickets apart. The index is not unique, as one ticket may have many steps.
  IndexaSql("rede", "andamat", "Numero", "Numero", Conexao);
}

// andamhs: one progress step of a concluded ticket.
void TGenericoDb::CriaAndamHS(QObject*, TZConnection* Conexao) {
  // Using the list of andamat keeps both step tables identical, so the steps can follow their
  // ticket when it is concluded without losing a column.
  CamposAndamAT();
  CriaArquivoSql("rede", "andamhs", Conexao);
  IndexaSql("rede", "andamhs", "Numero", "Numero", Conexao);
}

// atendclianexo: one file attached to an open ticket (id_Atendimento holds the ticket's Recno).
void TGenericoDb::CriaAtendcliAnexo(QObject*, TZConnection* Conexao) {
  CamposAtendcliAnexo();
  CriaArquivoSql("rede", "atendclianexo", Conexao);
  IndexaSql("rede", "atendclianexo", "id_Atendimento", "id_Atendimento", Conexao);
}

// concluidanexo: one file attached to a concluded ticket.
void TGenericoDb::CriaConcluidAnexo(QObject*, TZConnection* Conexao) {
  CamposAtendcliAnexo();
  CriaArquivoSql("rede", "concluidanexo", Conexao);
  // The index name id_Atendimento also occurs on atendclianexo. That causes no clash, because
  // MySQL index names need to be unique only within one table.
  IndexaSql("rede", "concluidanexo", "id_Atendimento", "id_Atendimento", Conexao);
}

// orvantaclassificacao: one ticket classification.
void TGenericoDb::CriaOrvantaClassificacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Two characters, the same width as classificacao in atendcli and concluid, so each code defined
  // here fits into a ticket.
  DefineCampo("classificacao", "varchar", "2");
  DefineCampo("Descricao", "varchar", "60");
  DefineCampo("Simbolo", "blob");
  DefineCampo("comando", "blob");
  CriaArquivoSql("rede", "orvantaclassificacao", Conexao);
}

// priori: one ticket priority by name, with a time value Tempo.
void TGenericoDb::CriaPriori(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Prioridade", "varchar", "30");
  DefineCampo("Tempo", "int", "0");
  CriaArquivoSql("rede", "priori", Conexao);
  // The table was created under the alias "rede", so the test and the seeding use the connection
  // that ConexaoRede returns for the one received, not the received one directly.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Seeding happens only while the table has no row, so running the routine again adds no
  // duplicates and respects the users' changes. If they delete only IMEDIATO, it stays deleted; if
  // they delete all rows, all three come back on the next run.
  if (Vazia("priori", "recno", BancoRede))
    Semeia(BancoRede, "priori", "Prioridade", {{"URGENTE"}, {"IMEDIATO"}, {"NORMAL"}});
}

// situacao: one situation name, the list offered by the situation fields of several registers.
void TGenericoDb::CriaSituacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The width of 30 limits the names that can be offered. The ticket's own Situacao is a blob, so
  // that side sets no such limit.
  DefineCampo("Situacao", "varchar", "30");
  CriaArquivoSql("rede", "situacao", Conexao);
}

// assunto: one ticket subject with its description, score (pontuacao), deadline (prazo) and exibirsite (one letter).
void TGenericoDb::CriaAssunto(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The subject has the same width of 100 as Assunto in atendcli and concluid, so its text fits
  // into a ticket uncut.
  DefineCampo("Assunto", "varchar", "100");
  DefineCampo("Descricao", "longblob");
  DefineCampo("pontuacao", "int");
  DefineCampo("prazo", "int");
  DefineCampo("exibirsite", "varchar", "1");
  CriaArquivoSql("rede", "assunto", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // As with the priorities, the three subjects are written only into an empty table. Renaming one
  // of them is therefore lasting: the table still has rows, and the old name is not added again.
  if (Vazia("assunto", "recno", BancoRede))
    Semeia(BancoRede, "assunto", "Assunto", {{"ASSUNTOS INTERNOS"}, {"ATA DE REUNIÃO"}, {"MARCAÇÃO DE REUNIÃO"}});
}

// icatividade: one activity type of the organizer.
void TGenericoDb::CriaIcAtividade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("NomeAtividade", "varchar", "70");
  DefineCampo("DescricaoAtividade", "blob");
  DefineCampo("Periodicidade", "varchar", "20");
  DefineCampo("UltimoAtividade", "datetime");
  DefineCampo("EnviarPara", "varchar", "100");
  DefineCampo("EnviarIsso", "blob");
  DefineCampo("EnviarTexto", "blob");
  DefineCampo("Simbolo", "blob");
  DefineCampo("Prazo", "int");
  DefineCampo("Visivel", "varchar", "1");
  DefineCampo("id_setor", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("Programada", "varchar", "1");
  DefineCampo("id_responsavel", "int");
  DefineCampo("Acompanhamento", "blob");
  DefineCampo("TipoAtividade", "varchar", "30");
  DefineCampo("pontuacao", "int");
  DefineCampo("procedimento", "longblob");
  DefineCampo("id_vendedor", "int");
  DefineCampo("InclusaoQuando", "datetime");
  DefineCampo("linknuvemdoc", "varchar", "200");
  DefineCampo("linknuvempdf", "varchar", "200");
  DefineCampo("doclog", "longblob");
  DefineCampo("pdflog", "longblob");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("InclusaoQuem", "varchar", "40");
  DefineCampo("Setor", "varchar", "30");
  CriaArquivoSql("rede", "icatividade", Conexao);
  // Besides serving searches by name, this index supports the lookup by NomeAtividade at the end
  // of this routine, which runs every time.
  IndexaSql("rede", "icatividade", "NomeAtividade", "NomeAtividade", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Each inner list is one row in the order of the column list: {"Ata de Reunião", "S", "N"} gives
  // NomeAtividade "Ata de Reunião", visivel S and programada N. Only the two discarding activities
  // are seeded as programmed. The lower-case column names match the declared ones because MySQL
  // ignores case in column names.
  if (Vazia("icatividade", "recno", BancoRede))
    Semeia(BancoRede, "icatividade", "NomeAtividade,visivel,programada",
           {{"Descartar Orçamento", "S", "S"},
            {"Descartar Reserva", "S", "S"},
            {"Assuntos Internos", "S", "N"},
            {"Ata de Reunião", "S", "N"},
            {"Marcação de Reunião", "S", "N"},
            {"Agendamento de Visita", "S", "N"}});
  // The discarding of quotations and reservations needs these two, whatever the table holds.
  for (const char* Atividade : {"Descartar Orçamento", "Descartar Reserva"}) {
    // The names contain accented letters, so the bytes of the literal are decoded explicitly as
    // UTF-8. This source file must stay saved in UTF-8, or the lookup would search for a garbled
    // name and the insert would store it.
    const QString Nome = QString::fromUtf8(Atividade);
    // After a fresh seeding both names are found and nothing is inserted. In a table with other
    // activities but no "Descartar Reserva", just that row is added. The name acts as the key:
    // renaming or deleting one of these activities makes it reappear on the next run. The limit
    // 0,1 fetches at most one row, enough to prove existence.
    if (!TemLinha(BancoRede, "select recno from icatividade where NomeAtividade=" + Aspas(Nome) + " limit 0,1"))
      Sql("insert into icatividade (NomeAtividade,visivel,programada) VALUES (" + Aspas(Nome) + ",'S','S')", BancoRede);
  }
}

// IcExecutado: one run of a programmed activity.
void TGenericoDb::CriaIcExecutado(QObject*, TZConnection* Conexao) {
  // The column list comes from a routine of its own, but the rule is unchanged: it fills the
  // pending columns and CriaArquivoSql must follow directly.
  CamposIcExecutado();
  CriaArquivoSql("rede", "icexecutado", Conexao);
}

// rotina: one routine duty.
void TGenericoDb::CriaRotina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("procedimento", "longblob");
  DefineCampo("id_Responsavel", "int");
  DefineCampo("id_substituto", "int");
  DefineCampo("periodicidade", "varchar", "20");
  CriaArquivoSql("rede", "rotina", Conexao);
}

// vendedorrotina: one assignment of a routine (id_rotina) to a user (id_vendedor).
void TGenericoDb::CriaVendedorRotina(QObject*, TZConnection* Conexao) {
  // No index and no uniqueness rule is requested here for the pair id_vendedor and id_rotina, so
  // code that assigns a routine has to check for an existing assignment itself.
  DefineCampo("recno", "int");
  DefineCampo("id_vendedor", "int");
  DefineCampo("id_rotina", "int");
  CriaArquivoSql("rede", "vendedorrotina", Conexao);
}

// procedimento: one operating procedure of the procedures screen.
void TGenericoDb::CriaProcedimento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("Titulo", "varchar", "100");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("DataHoraCriacao", "datetime");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("Direitos", "longblob");
  DefineCampo("Texto", "longblob");
  CriaArquivoSql("rede", "procedimento", Conexao);
  // The index is called posicao but covers Identidade. Being text, that column sorts by character,
  // so "10" comes before "2" unless the values are padded.
  IndexaSql("rede", "procedimento", "posicao", "Identidade", Conexao);
}

// projeto: one development project.
void TGenericoDb::CriaProjeto(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Projeto", "varchar", "60");
  DefineCampo("TipoProjeto", "int");
  DefineCampo("DescritivaResumo", "longblob");
  DefineCampo("RegraNegocioGeral", "longblob");
  DefineCampo("AnaliseRequisitoGeral", "longblob");
  DefineCampo("Inicio", "date");
  DefineCampo("PrazoConclusao", "date");
  DefineCampo("Conclusao", "date");
  DefineCampo("id_criador", "int");
  DefineCampo("id_responsavel", "int");
  DefineCampo("id_solicitante", "int");
  DefineCampo("nomearqdetalhado", "varchar", "20");
  DefineCampo("nomearqregranegocio", "varchar", "20");
  DefineCampo("nomearqrequisito", "varchar", "20");
  DefineCampo("nomearqprototipo", "varchar", "20");
  DefineCampo("orvanta", "varchar", "20");
  DefineCampo("setor", "varchar", "30");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Modulo", "varchar", "20");
  DefineCampo("solicitante", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("importancia", "varchar", "20");
  CriaArquivoSql("rede", "projeto", Conexao);
  // projeto and projetoetapa both have orvanta as varchar 20 with an index of its own, PrjOrv here
  // and EtapaOrv there. Keep type and width equal, so that a join on it can use either index.
  IndexaSql("rede", "projeto", "PrjOrv", "orvanta", Conexao);
}

// projetoetapa: one stage of a project.
void TGenericoDb::CriaProjetoEtapa(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("orvanta", "varchar", "20");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("id_origem", "int");
  DefineCampo("id_solucionador", "int");
  DefineCampo("id_responsavel", "int");
  DefineCampo("id_Tipo", "int");
  DefineCampo("idc_perfil", "varchar", "15");
  DefineCampo("id_cliente", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Etapa", "varchar", "60");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("versaoproblema", "varchar", "15");
  DefineCampo("versaocompleta", "varchar", "15");
  DefineCampo("criador", "varchar", "40");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("Solucionador", "varchar", "40");
  DefineCampo("DescricaoResumida", "longblob");
  DefineCampo("RegraNegocio", "longblob");
  DefineCampo("AnaliseRequisito", "longblob");
  DefineCampo("DicionarioDados", "longblob");
  DefineCampo("InicioEtapa", "datetime");
  DefineCampo("FimEtapa", "datetime");
  DefineCampo("PrazoEtapa", "datetime");
  DefineCampo("UsoHora", "int");
  DefineCampo("HoraHomem", "int");
  DefineCampo("nomearqdetalhado", "varchar", "20");
  DefineCampo("nomearqregranegocio", "varchar", "20");
  DefineCampo("nomearqrequisito", "varchar", "20");
  DefineCampo("nomearqprototipo", "varchar", "20");
  CriaArquivoSql("rede", "projetoetapa", Conexao);
  IndexaSql("rede", "projetoetapa", "EtapaOrv", "orvanta", Conexao);
}

// projetoetapaanexo: one file attached to a project stage (Numero) for a solver.
void TGenericoDb::CriaProjetoEtapaAnexo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("arquivocaminho", "varchar", "150");
  DefineCampo("arquivoatualizado", "datetime");
  DefineCampo("arquivotipo", "varchar", "40");
  DefineCampo("atendente", "varchar", "40");
  DefineCampo("Solucionador", "varchar", "40");
  DefineCampo("Lido", "datetime");
  DefineCampo("Ciente", "datetime");
  DefineCampo("Fim", "datetime");
  DefineCampo("obs", "longblob");
  CriaArquivoSql("rede", "projetoetapaanexo", Conexao);
  IndexaSql("rede", "projetoetapaanexo", "Numero", "Numero", Conexao);
  // This index serves searches by Numero with Solucionador, and also by Numero alone, since MySQL
  // can use the leading columns of an index. A search by Solucionador alone cannot use it.
  IndexaSql("rede", "projetoetapaanexo", "AnNumeroSol", "Numero,Solucionador", Conexao);
}

// projetoetapainfo: one progress note of a project stage (etapa, Numero) addressed to a user.
void TGenericoDb::CriaProjetoEtapaInfo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("etapa", "varchar", "20");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("setor", "int");
  DefineCampo("atendente", "varchar", "40");
  DefineCampo("atendenteorigem", "varchar", "40");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Lido", "datetime");
  DefineCampo("Ciente", "datetime");
  DefineCampo("Andamento", "longblob");
  CriaArquivoSql("rede", "projetoetapainfo", Conexao);
  IndexaSql("rede", "projetoetapainfo", "prjetpinfnum", "Numero", Conexao);
  IndexaSql("rede", "projetoetapainfo", "prjetpinfetp", "etapa", Conexao);
  // The pair answers which notes of one etapa are addressed to one user. The order counts: etapa
  // comes first, so a search by atendente alone across the stages gets no help from it.
  IndexaSql("rede", "projetoetapainfo", "prjetpinfetpat", "etapa,atendente", Conexao);
}

// projetoetapadebug: one test run of a project stage (id_etapa, Numero).
void TGenericoDb::CriaProjetoEtapaDebug(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_etapa", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("atendenteorigem", "varchar", "40");
  DefineCampo("solucionador", "varchar", "40");
  DefineCampo("Inicio", "datetime");
  DefineCampo("Lido", "datetime");
  DefineCampo("Ciente", "datetime");
  DefineCampo("fim", "datetime");
  DefineCampo("script", "varchar", "60");
  DefineCampo("obs", "longblob");
  DefineCampo("programador", "varchar", "40");
  DefineCampo("nomearquivo", "varchar", "40");
  DefineCampo("arquivoatualizado", "datetime");
  DefineCampo("status", "varchar", "10");
  CriaArquivoSql("rede", "projetoetapadebug", Conexao);
  IndexaSql("rede", "projetoetapadebug", "Numero", "Numero", Conexao);
}

// projetoetapascript: one test script by name (script).
void TGenericoDb::CriaProjetoEtapaScript(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("script", "varchar", "60");
  DefineCampo("modulos", "blob");
  DefineCampo("arquivonome", "varchar", "60");
  DefineCampo("Descricao", "longblob");
  DefineCampo("scriptprogramador", "longblob");
  DefineCampo("duracaoestimada", "int");
  CriaArquivoSql("rede", "projetoetapascript", Conexao);
  // The script name is indexed and has the same width of 60 as script in projetoetapadebug, so a
  // test run can hold the full name of its script.
  IndexaSql("rede", "projetoetapascript", "script", "script", Conexao);
}

// projetoocorrencia: one occurrence logged on a project stage (id_etapa).
void TGenericoDb::CriaProjetoOcorrencia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_etapa", "int");
  DefineCampo("tipo", "varchar", "15");
  DefineCampo("Solucionador", "varchar", "40");
  DefineCampo("DataHoraInicio", "datetime");
  DefineCampo("DataHoraFim", "datetime");
  DefineCampo("Descricao", "longblob");
  DefineCampo("duracaomin", "int");
  CriaArquivoSql("rede", "projetoocorrencia", Conexao);
}

// projetotabtipo: one project stage kind by description.
void TGenericoDb::CriaProjetoTabTipo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "projetotabtipo", Conexao);
  // The index speeds up finding a kind by its description but does not forbid duplicates, so the
  // same description can be stored twice with different Recno values.
  IndexaSql("rede", "projetotabtipo", "descricao", "descricao", Conexao);
}

// projetotaborigem: one project stage origin by description.
void TGenericoDb::CriaProjetoTabOrigem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "projetotaborigem", Conexao);
  IndexaSql("rede", "projetotaborigem", "descricao", "descricao", Conexao);
}

// PelStatus: one status name of the client-edition service contracts.
void TGenericoDb::CriaPelStatus(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  // No names are seeded here or for peltipo, so both lists start empty and the code that offers
  // them must cope with having no choice.
  CriaArquivoSql("rede", "pelstatus", Conexao);
}

// PelTipo: one kind name of the client-edition service contracts.
void TGenericoDb::CriaPelTipo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "peltipo", Conexao);
}

// pelcontrato: one service contract of the client edition between a customer (id_cliente) and a professional
// (id_advogado, the user key of vendedor), with its kind, status, dates, hours, values and terms.
void TGenericoDb::CriaPelContrato(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_advogado", "int");
  DefineCampo("id_tipo", "int");
  DefineCampo("id_status", "int");
  DefineCampo("inicio", "date");
  DefineCampo("fim", "date");
  DefineCampo("inclusao", "datetime");
  DefineCampo("id_usuario", "int");
  // The day is text of two characters. Convert it before comparing or sorting, since "5" sorts
  // after "10" as text.
  DefineCampo("diavencimento", "varchar", "2");
  // pelatividade holds contratonumero as int and numeroprocesso as varchar 30 too, so time entries
  // and contracts can be compared on them without conversion. Change these types in both tables or
  // in neither.
  DefineCampo("contratonumero", "int");
  DefineCampo("horascontratadas", "int");
  // Two decimals here, against four in the ticket totals, so an amount brought over from a ticket
  // is rounded: 10.1256 becomes 10.13.
  DefineCampo("valorcontrato", "double", "16,2");
  DefineCampo("numeroprocesso", "varchar", "30");
  DefineCampo("valorcausa", "double", "16,2");
  DefineCampo("termos", "longblob");
  DefineCampo("clausulaexito", "longblob");
  DefineCampo("contratodigitalizado", "varchar", "200");
  CriaArquivoSql("rede", "pelcontrato", Conexao);
  IndexaSql("rede", "pelcontrato", "id_cliente", "id_cliente", Conexao);
}

// pelatividade: one time entry of the client edition.
void TGenericoDb::CriaPelAtividade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_atividade", "int");
  DefineCampo("id_assunto", "int");
  DefineCampo("contratonumero", "int");
  DefineCampo("numeroprocesso", "varchar", "30");
  DefineCampo("id_advogado", "int");
  DefineCampo("inicio", "datetime");
  DefineCampo("fim", "datetime");
  DefineCampo("inclusao", "datetime");
  DefineCampo("id_usuario", "int");
  DefineCampo("origem", "varchar", "20");
  DefineCampo("obs", "longblob");
  DefineCampo("duracao", "int");
  DefineCampo("tiposervico", "varchar", "1");
  DefineCampo("faturar", "varchar", "1");
  CriaArquivoSql("rede", "pelatividade", Conexao);
  IndexaSql("rede", "pelatividade", "id_advogado", "id_advogado", Conexao);
  // Entries without a company take the one of their professional, matched by id_advogado and
  // id_vendedor. Entries that already have one are kept, so repeating the update is harmless to
  // them. The separate null test is needed because = is never true for null. The inner join skips
  // entries with no matching user. The statement needs pelatividade, created above, and a vendedor
  // table that already has empresa and id_vendedor.
  Sql("update pelatividade inner join vendedor on pelatividade.id_advogado=vendedor.id_vendedor "
      "set pelatividade.empresa=vendedor.empresa where pelatividade.empresa='' or pelatividade.empresa is null",
      ConexaoRede(Conexao));
}
