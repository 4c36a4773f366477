// Table routines. Collection contacts, agenda, e-mail, SMS, messenger, integrity problems and tips.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Columns of ocorreu, shared by ocorreuhst.
void CamposOcorreu() {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("id_cliente", "int");
  DefineCampo("Ocorrencia", "varchar", "40");
  DefineCampo("id_ocorrencia", "int");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("id_vendedor", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataHoraContato", "datetime");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("Observacao", "blob");
  DefineCampo("DataHoraRetornar", "datetime");
  DefineCampo("DataHoraConcluido", "datetime");
  DefineCampo("marca", "varchar", "1");
  DefineCampo("Tipo", "varchar", "1");
}

// Columns of conversa, shared by conversahst.
void CamposConversa() {
  DefineCampo("Recno", "int");
  DefineCampo("usuarioorigem", "varchar", "40");
  DefineCampo("usuariodestino", "varchar", "40");
  DefineCampo("DataHoraEnviado", "datetime");
  DefineCampo("DataHoraRecebido", "datetime");
  DefineCampo("assunto", "longblob");
}

// Columns of lembrete, shared by lembretehst.
void CamposLembrete() {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("usuarioorigem", "varchar", "40");
  DefineCampo("usuariodestino", "varchar", "40");
  DefineCampo("DataHoraEnviado", "datetime");
  DefineCampo("DataHoraLido", "datetime");
  DefineCampo("DataHoraArquivar", "datetime");
  DefineCampo("assunto", "longblob");
  DefineCampo("DataHoraLembrar", "datetime");
  DefineCampo("prioridade", "varchar", "20");
  DefineCampo("LembrarTimer", "int");
}

}  // namespace

// tabOco: one kind of collection occurrence (a contact with a debtor) by name.
void TGenericoDb::CriaTabOco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Ocorrencia", "varchar", "40");
  CriaArquivoSql("rede", "taboco", Conexao);
  IndexaSql("rede", "taboco", "Ocorrencia", "Ocorrencia", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("taboco", "recno", BancoRede))
    Semeia(BancoRede, "taboco", "Ocorrencia",
           {{"CARTA VOLTOU"},
            {"CARTEIRA EXTERNA"},
            {"CLIENTE RETORNOU A LIGAÇÃO"},
            {"DEIXAMOS RECADO"},
            {"DEVEDOR ALEGA"},
            {"DEVEDOR DESEMPREGADO"},
            {"DEVEDOR PEDE PRAZO"},
            {"DEVEDOR PROPÕE"},
            {"EMITIDA CARTA 1. AVISO"},
            {"EMITIDA CARTA 2. AVISO"},
            {"EMITIDA CARTA 3. AVISO"},
            {"EMITIDA CARTA 4. AVISO"},
            {"EMPRESA EM CONCORDATA"},
            {"EM NEGOCIAÇÃO"},
            {"JUDICIAL"},
            {"NEGA DÉBITO"},
            {"NEGOCIADO"},
            {"SEM PREVISÃO DE NEGOCIAÇÃO"},
            {"SEM CONTATO"},
            {"TELEFONE FORA DE SERVIÇO"},
            {"TELEFONE NÃO ATENDE"},
            {"TELEFONE NÃO PERTENCE AO DEVEDOR"},
            {"PAGAMENTO PARCIAL"},
            {"PROPOSTA NEGADA"},
            {"TÍTULO PAGO"},
            {"TÍTULO RENEGOCIADO"}});
}

// tabocor: one occurrence name of a second list of the same shape, offered by the collection contact screen and the
// global settings screen.
void TGenericoDb::CriaTabOcor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Ocorrencia", "varchar", "40");
  CriaArquivoSql("rede", "tabocor", Conexao);
}

// ocorreu: one contact with a customer during debt collection.
void TGenericoDb::CriaOcorreu(QObject*, TZConnection* Conexao) {
  CamposOcorreu();
  CriaArquivoSql("rede", "ocorreu", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The trade name gives the key only to a contact without one or whose key is not of a
  // customer of that name: trade names repeat, and a right key is never swapped.
  Sql("update ocorreu inner join cliente on ocorreu.cliente=cliente.fantasia set ocorreu.id_cliente=cliente.id_cliente "
      "where ocorreu.id_cliente is null or ocorreu.id_cliente=0 or not exists (select 1 from cliente c "
      "where c.id_cliente=ocorreu.id_cliente and c.fantasia=ocorreu.cliente)",
      BancoRede, true);
  // A contact whose kind is neither linked nor found by name is removed.
  if (TemColuna(BancoRede, "ocorreu", "Ocorrencia")) {
    Sql("update ocorreu inner join taboco on ocorreu.ocorrencia=taboco.ocorrencia set ocorreu.id_ocorrencia=taboco.recno",
        BancoRede, true);
    Sql("delete from ocorreu where ocorreu.id_ocorrencia=0 or ocorreu.id_ocorrencia is null", BancoRede, true);
  }
  if (TemColuna(BancoRede, "ocorreu", "Operador"))
    Sql("update ocorreu inner join vendedor on ocorreu.operador=vendedor.apelido set ocorreu.id_vendedor=vendedor.id_vendedor",
        BancoRede, true);
}

// ocorreuhst: a concluded collection contact.
void TGenericoDb::CriaOcorreuHst(QObject*, TZConnection* Conexao) {
  CamposOcorreu();
  CriaArquivoSql("rede", "ocorreuhst", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  Sql("update ocorreuhst set DataHoraConcluido=datahoraretornar where datahoraretornar is not null and datahoraconcluido is null",
      BancoRede, true);
  Sql("update ocorreuhst inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente set ocorreuhst.cliente=cliente.fantasia",
      BancoRede, true);
  Sql("update ocorreuhst inner join cliente on ocorreuhst.cliente=cliente.fantasia set ocorreuhst.id_cliente=cliente.id_cliente "
      "where ocorreuhst.id_cliente is null",
      BancoRede, true);
  Sql("update ocorreuhst inner join taboco on ocorreuhst.ocorrencia=taboco.ocorrencia set ocorreuhst.id_ocorrencia=taboco.recno",
      BancoRede, true);
  Sql("delete from ocorreuhst where ocorreuhst.id_ocorrencia=0 or ocorreuhst.id_ocorrencia is null", BancoRede, true);
  Sql("update ocorreuhst inner join vendedor on ocorreuhst.operador=vendedor.apelido set ocorreuhst.id_vendedor=vendedor.id_vendedor",
      BancoRede, true);
}

// agenda: one appointment of the sellers' visit agenda.
void TGenericoDb::CriaAgenda(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("DataInicio", "datetime");
  DefineCampo("DataFim", "datetime");
  DefineCampo("VendaGerada", "varchar", "15");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("Observacao", "blob");
  DefineCampo("Conclusao", "blob");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  DefineCampo("QuemMarcou", "varchar", "20");
  DefineCampo("DataHoraMarcou", "datetime");
  DefineCampo("QuemConfirmou", "varchar", "20");
  DefineCampo("DataHoraConfirmado", "datetime");
  DefineCampo("local", "varchar", "20");
  DefineCampo("NumeroAtendimento", "varchar", "20");
  DefineCampo("ResumoProblema", "varchar", "100");
  DefineCampo("Assunto", "varchar", "100");
  CriaArquivoSql("rede", "agenda", Conexao);
}

// ligacao: one telephone call made by a user to a customer (Fantasia).
void TGenericoDb::CriaLigacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("NumeroLigado", "varchar", "40");
  DefineCampo("inicio", "datetime");
  DefineCampo("fim", "datetime");
  CriaArquivoSql("rede", "ligacao", Conexao);
}

// correio: one item sent to a customer (Fantasia) by post or another means.
void TGenericoDb::CriaCorreio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Usuario", "varchar", "40");
  DefineCampo("DataHoraCriacao", "datetime");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("objeto", "varchar", "80");
  DefineCampo("meio", "varchar", "40");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataHoraEnvio", "datetime");
  DefineCampo("DataHoraConfirmacao", "datetime");
  DefineCampo("QuemConfirmou", "varchar", "40");
  CriaArquivoSql("rede", "correio", Conexao);
  IndexaSql("rede", "correio", "Fantasia", "Fantasia", Conexao);
}

// email: one e-mail sent by the program.
void TGenericoDb::CriaEmail(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("NumeroEmail", "varchar", "20");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("DataHora", "datetime");
  DefineCampo("Usuario", "varchar", "40");
  DefineCampo("Destino", "varchar", "100");
  DefineCampo("Assinatura", "varchar", "100");
  DefineCampo("Copia", "varchar", "100");
  DefineCampo("Assunto", "varchar", "100");
  DefineCampo("Corpo", "longblob");
  CriaArquivoSql("rede", "email", Conexao);
}

// emailpergunta: one security question offered when a customer's e-mail address is confirmed (the customer's
// Email1Pergunta1 to Email1Pergunta3).
void TGenericoDb::CriaEmailPergunta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("pergunta", "varchar", "200");
  CriaArquivoSql("rede", "emailpergunta", Conexao);
  IndexaSql("rede", "emailpergunta", "emailpergunta", "pergunta", Conexao);
}

// ptemailenviar: one e-mail to be sent on behalf of another process.
void TGenericoDb::CriaPtEmailEnviar(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("objeto", "varchar", "100");
  DefineCampo("Origem", "varchar", "70");
  DefineCampo("Email", "varchar", "150");
  DefineCampo("Email2", "varchar", "150");
  DefineCampo("Nome", "varchar", "100");
  DefineCampo("Assunto", "varchar", "60");
  DefineCampo("Recebido", "datetime");
  DefineCampo("Enviar", "datetime");
  DefineCampo("Enviado", "datetime");
  DefineCampo("LocalArq", "varchar", "100");
  DefineCampo("NomeArq", "varchar", "100");
  DefineCampo("marca", "varchar", "20");
  DefineCampo("capturado", "varchar", "80");
  CriaArquivoSql("rede", "ptemailenviar", Conexao);
  IndexaSql("rede", "ptemailenviar", "capturado", "capturado", Conexao);
}

// torpedo: one SMS message in the sending queue.
void TGenericoDb::CriaTorpedo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("tentativa", "int");
  DefineCampo("Origem", "varchar", "50");
  DefineCampo("inclusao", "datetime");
  DefineCampo("assunto", "varchar", "40");
  DefineCampo("NomeDestino", "varchar", "100");
  DefineCampo("id_destino", "int");
  DefineCampo("NomeArqDestino", "varchar", "20");
  DefineCampo("CampoArqDestino", "varchar", "30");
  DefineCampo("Telefone", "varchar", "20");
  DefineCampo("mensagem", "longblob");
  DefineCampo("dispararDatainicio", "date");
  DefineCampo("dispararhorainicio", "time");
  DefineCampo("dispararDatafim", "date");
  DefineCampo("dispararhorafim", "time");
  DefineCampo("enviado", "datetime");
  DefineCampo("erro", "varchar", "20");
  DefineCampo("nomearqdoc", "varchar", "20");
  DefineCampo("CampoArqDoc", "varchar", "20");
  DefineCampo("id_arqdoc", "int");
  DefineCampo("usuario", "varchar", "40");
  DefineCampo("id_vendedor", "int");
  DefineCampo("erroblob", "blob");
  DefineCampo("erroenvio", "varchar", "150");
  CriaArquivoSql("rede", "torpedo", Conexao);
  IndexaSql("rede", "torpedo", "erro", "erro", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The error text is copied into its short column only where the long one holds
  // one: the sender writes the short column alone, and it must survive every check.
  // The copy keeps the first 150 characters on purpose.
  SqlRepete(
      "update torpedo set erroenvio=left(convert(erroblob using utf8mb4),150) "
      "where erroblob is not null and erroblob<>''",
      BancoRede);
  SqlRepete("update torpedo set erro='Erro' where erro='Telefone errado'", BancoRede);
}

// tabtorpedo: one stored SMS text of up to 180 characters.
void TGenericoDb::CriaTabTorpedo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "180");
  CriaArquivoSql("rede", "tabtorpedo", Conexao);
}

// conversa: one message of the internal messenger from one user (usuarioorigem) to another (usuariodestino), with the
// times it was sent and received and its text (assunto).
void TGenericoDb::CriaConversa(QObject*, TZConnection* Conexao) {
  CamposConversa();
  CriaArquivoSql("rede", "conversa", Conexao);
  IndexaSql("rede", "conversa", "usuarioorigem", "usuarioorigem", Conexao);
}

// conversahst: one archived messenger message.
void TGenericoDb::CriaConversaHst(QObject*, TZConnection* Conexao) {
  CamposConversa();
  CriaArquivoSql("rede", "conversahst", Conexao);
  IndexaSql("rede", "conversahst", "usuarioorigem", "usuarioorigem", Conexao);
}

// lembrete: one reminder from one user to another.
void TGenericoDb::CriaLembrete(QObject*, TZConnection* Conexao) {
  CamposLembrete();
  CriaArquivoSql("rede", "lembrete", Conexao);
}

// lembreteHst: one archived reminder.
void TGenericoDb::CriaLembreteHst(QObject*, TZConnection* Conexao) {
  CamposLembrete();
  CriaArquivoSql("rede", "lembretehst", Conexao);
}

// quastroalerta: one alert of the assistant for this workstation.
void TGenericoDb::CriaMaqQuastroAlerta(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("quastroalerta");
  // The older single alert table, without the workstation number, goes.
  SqlRepete("drop table if exists quastroalerta", ConexaoRede(Conexao));
  DefineCampo("Recno", "int");
  DefineCampo("RecnoRelacionado", "int");
  DefineCampo("AplicativoRelacionado", "varchar", "50");
  DefineCampo("ClienteAssunto", "varchar", "60");
  DefineCampo("Atividade", "varchar", "100");
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("Responsavel", "varchar", "40");
  DefineCampo("DataHoraAviso", "datetime");
  DefineCampo("DataHoraCriacao", "datetime");
  DefineCampo("usuario", "varchar", "40");
  DefineCampo("Documento", "varchar", "20");
  CriaArquivoSql("rede", Tabela, Conexao);
}

// systip: one kind of system message by number (Id_SysTip) with its name and an explanation.
void TGenericoDb::CriaSysTip(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Id_SysTip", "int");
  DefineCampo("Descricao", "varchar", "15");
  DefineCampo("explicativo", "blob");
  CriaArquivoSql("rede", "systip", Conexao);
  IndexaSql("rede", "systip", "Id_SysTip", "Id_SysTip", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("systip", "recno", BancoRede))
    Semeia(BancoRede, "systip", "Id_SysTip,descricao",
           {{"1", "Crítico"}, {"2", "Importante"}, {"3", "Aviso"}, {"4", "Dica"}});
}

// sysmsg: one data-integrity problem the program can report, by country (Id_pais), number (id_erro) and kind
// (id_tipoErro), with its short text, an explanation and where the user corrects it.
void TGenericoDb::CriaSysMsg(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Id_pais", "int");
  DefineCampo("id_erro", "int");
  DefineCampo("id_tipoErro", "int");
  DefineCampo("descricaoresumidaerro", "varchar", "100");
  DefineCampo("descricaodetalhadaerro", "blob");
  DefineCampo("descricaodetalhadasolucao", "blob");
  CriaArquivoSql("rede", "sysmsg", Conexao);
  IndexaSql("rede", "sysmsg", "idIndices", "Id_pais,id_erro,id_tipoErro", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("sysmsg", "recno", BancoRede)) SemeiaProblemasIntegridade(BancoRede);
}

// sysint: one occurrence of an integrity problem found in the data.
void TGenericoDb::CriaSysInt(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("datahora", "datetime");
  DefineCampo("datahorasolucao", "datetime");
  DefineCampo("indentidademaquina", "varchar", "30");
  DefineCampo("id_registro", "int");
  DefineCampo("descricaotela", "varchar", "60");
  DefineCampo("SysTipMsg", "varchar", "15");
  DefineCampo("id_erro", "int");
  DefineCampo("detalheerro", "blob");
  CriaArquivoSql("rede", "sysint", Conexao);
  IndexaSql("rede", "sysint", "sysinttela", "empresa,descricaotela,id_erro,id_registro,datahorasolucao", Conexao);
  IndexaSql("rede", "sysint", "sysinterro", "Empresa,SysTipMsg,id_erro,datahorasolucao", Conexao);
}

// dicas: one usage tip.
void TGenericoDb::CriaDicas(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Contexto", "varchar", "60");
  DefineCampo("Modulo", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Topico", "varchar", "60");
  DefineCampo("Master", "varchar", "60");
  DefineCampo("Descricao", "blob");
  DefineCampo("VejaTambem", "blob");
  DefineCampo("curso", "varchar", "30");
  CriaArquivoSql("rede", "dicas", Conexao);
  IndexaSql("rede", "dicas", "Contexto", "Contexto", Conexao);
}

// Biblia: one message text of the " Mensagens Bíblicas" list that the program can show.
void TGenericoDb::CriaBiblia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "blob");
  CriaArquivoSql("rede", "biblia", Conexao);
}

// tempo: one timed task.
void TGenericoDb::CriaTempo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Tarefa", "varchar", "45");
  DefineCampo("datahora", "datetime");
  DefineCampo("inicio", "datetime");
  DefineCampo("fim", "varchar", "30");
  DefineCampo("duracao", "int");
  CriaArquivoSql("rede", "tempo", Conexao);
}
