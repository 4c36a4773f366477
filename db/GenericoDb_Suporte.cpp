// Table routines. Support, implantation, web and cloud desk tables.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// hometecnicoresultado: the ticket statistics of one technician (Setor, Nome) on one day.
void TGenericoDb::CriaHomeTecnicoResultado(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("Nome", "varchar", "40");
  DefineCampo("data", "date");
  DefineCampo("QtAtAbertoDia", "int");
  DefineCampo("QtAtAbertoFechadoDia", "int");
  DefineCampo("QtAtAbertoPendente", "int");
  DefineCampo("QtAtConcluidoAbertoOutroDia", "int");
  DefineCampo("QtAtAbertoSolucionador", "int");
  DefineCampo("QtAtAbertoResponsavel", "int");
  DefineCampo("Tma", "double", "5,2");
  DefineCampo("Tmb", "double", "10,2");
  CriaArquivoSql("rede", "hometecnicoresultado", Conexao);
}

// homeatendimentoresultado: the call-centre statistics of one sector on one day.
void TGenericoDb::CriaHomeAtendimentoResultado(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("data", "date");
  DefineCampo("QtAtAbertoDia", "int");
  DefineCampo("QtAtRetornoLigacao", "int");
  DefineCampo("QtRetornoEfetivado", "int");
  DefineCampo("QtRetornoPendente", "int");
  DefineCampo("QtLigacoesAbandonadas", "int");
  CriaArquivoSql("rede", "homeatendimentoresultado", Conexao);
}

// randomico: one random number handed out recently (numero) with the date and time it was given (datahora).
void TGenericoDb::CriaRandomico(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "10");
  DefineCampo("datahora", "datetime");
  DefineCampo("segundos", "varchar", "30");
  CriaArquivoSql("rede", "randomico", Conexao);
  IndexaSql("rede", "randomico", "numero", "numero", Conexao);
  IndexaSql("rede", "randomico", "segundos", "segundos", Conexao);
}

// calimoperfil: one activity of a Calimo assistant profile (NomeCalimo).
void TGenericoDb::CriaCalimoPerfil(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("NomeCalimo", "varchar", "40");
  DefineCampo("NomeAtividade", "varchar", "70");
  DefineCampo("Periodicidade", "varchar", "20");
  DefineCampo("HoraExecutar", "datetime");
  DefineCampo("Simbolo", "blob");
  DefineCampo("ativo", "char", "1");
  DefineCampo("SimboloConclusao", "blob");
  DefineCampo("DescricaoAtividade", "blob");
  DefineCampo("UltimaAtividade", "datetime");
  CriaArquivoSql("rede", "calimoperfil", Conexao);
  IndexaSql("rede", "calimoperfil", "NomeCalimo", "NomeCalimo", Conexao);
}

// cursos: one course attended by a person.
void TGenericoDb::CriaCursos(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Cursos", "varchar", "30");
  DefineCampo("Realizada", "datetime");
  DefineCampo("Duracao", "varchar", "20");
  CriaArquivoSql("rede", "cursos", Conexao);
}

// tipocurso: one course type.
void TGenericoDb::CriaTipoCurso(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Descricao", "varchar", "30");
  CriaArquivoSql("rede", "tipocurso", Conexao);
  IndexaSql("rede", "tipocurso", "Descricao", "Descricao", Conexao);
}

// master: one master result centre of the finance area (caption "Centro Resultado Master"), edited in the lookup-table
// editor.
void TGenericoDb::CriaMaster(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "master", Conexao);
  IndexaSql("rede", "master", "MasterDescricao", "descricao", Conexao);
}

// modulos: one module of the maker's product line as offered on its web site.
void TGenericoDb::CriaModulos(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("visivel", "varchar", "1");
  DefineCampo("ativo", "varchar", "1");
  DefineCampo("sigla", "varchar", "20");
  DefineCampo("tech", "varchar", "20");
  DefineCampo("versao", "varchar", "12");
  DefineCampo("Localsoftware", "blob");
  DefineCampo("link", "varchar", "70");
  DefineCampo("data", "date");
  DefineCampo("funcao", "blob");
  DefineCampo("adesao", "double", "16,2");
  DefineCampo("Migracao", "double", "16,2");
  DefineCampo("treinamentoRemoto", "double", "16,2");
  DefineCampo("treinamentoPresencial", "double", "16,2");
  DefineCampo("precoaluguel", "double", "16,2");
  DefineCampo("PrecoMes01", "double", "16,2");
  DefineCampo("PrecoMes02", "double", "16,2");
  DefineCampo("PrecoMes03", "double", "16,2");
  DefineCampo("PrecoSemestral01", "double", "16,2");
  DefineCampo("PrecoAnual01", "double", "16,2");
  CriaArquivoSql("rede", "modulos", Conexao);
}

// versao: one released version of a module.
void TGenericoDb::CriaVersao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("versao", "varchar", "5");
  DefineCampo("versaocompleta", "varchar", "15");
  DefineCampo("NomeResumido", "varchar", "15");
  DefineCampo("DataPrimeiraVersao", "date");
  DefineCampo("DataVersaoAtual", "datetime");
  DefineCampo("link", "varchar", "100");
  DefineCampo("exibir", "varchar", "1");
  DefineCampo("so", "varchar", "10");
  DefineCampo("local", "varchar", "10");
  DefineCampo("descricao", "longblob");
  CriaArquivoSql("rede", "versao", Conexao);
}

// treinamento: one training course given by the maker.
void TGenericoDb::CriaTreinamento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  DefineCampo("Titulo", "varchar", "50");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("versao", "varchar", "10");
  DefineCampo("conteudobasico", "longblob");
  CriaArquivoSql("rede", "treinamento", Conexao);
}

// videoaula: one video lesson.
void TGenericoDb::CriaVideoAula(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_videoaula", "varchar", "100");
  DefineCampo("titulo", "varchar", "50");
  DefineCampo("resumo", "longblob");
  DefineCampo("tipo", "varchar", "1");
  DefineCampo("localweb", "varchar", "200");
  CriaArquivoSql("rede", "videoaula", Conexao);
  IndexaSql("rede", "videoaula", "videoaula", "id_videoaula", Conexao);
}

// webhospedagem: one hosting provider.
void TGenericoDb::CriaWebHospedagem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("hospedagem", "varchar", "40");
  DefineCampo("tiposervidor", "int");
  DefineCampo("perfil", "longblob");
  CriaArquivoSql("rede", "webhospedagem", Conexao);
  IndexaSql("rede", "webhospedagem", "webhospedagem", "hospedagem", Conexao);
}

// webtipo: one kind of web server.
void TGenericoDb::CriaWebTipo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "webtipo", Conexao);
  IndexaSql("rede", "webtipo", "webtipo", "descricao", Conexao);
}

// dskhalstatus: one contract status (caption of its editor "Tabela de Status de contrato").
void TGenericoDb::CriaDskHalStatus(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  DefineCampo("tipofim", "varchar", "1");
  CriaArquivoSql("rede", "dskhalstatus", Conexao);
  IndexaSql("rede", "dskhalstatus", "dskdescricao", "descricao", Conexao);
}

// dskhaltipo: one contract type (caption of its editor "Tabela de Tipo de contrato").
void TGenericoDb::CriaDskHalTipo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "dskhaltipo", Conexao);
  IndexaSql("rede", "dskhaltipo", "dsktipo", "descricao", Conexao);
}

// perfilBase: one customer profile of the rules-and-manuals base.
void TGenericoDb::CriaPerfilBase(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("idc_perfil", "varchar", "15");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("criacao", "datetime");
  DefineCampo("criacaoquem", "varchar", "40");
  DefineCampo("Versao", "varchar", "15");
  DefineCampo("Modulo", "varchar", "30");
  DefineCampo("id_modulo", "int");
  DefineCampo("id_grupo", "int");
  DefineCampo("regranegocio", "longblob");
  DefineCampo("regranegociolog", "longblob");
  DefineCampo("regranegociolinkpdf", "varchar", "200");
  DefineCampo("regranegociolinkdoc", "varchar", "200");
  DefineCampo("regranegociolinkavi", "varchar", "200");
  DefineCampo("regrafotoweb", "varchar", "15");
  DefineCampo("scriptdebug", "longblob");
  DefineCampo("scriptdebuglog", "longblob");
  DefineCampo("scriptdebuglinkpdf", "varchar", "200");
  DefineCampo("scriptdebuglinkdoc", "varchar", "200");
  DefineCampo("scriptdebuglinkavi", "varchar", "200");
  DefineCampo("manualinstalacao", "longblob");
  DefineCampo("manualinstalacaolog", "longblob");
  DefineCampo("manualinstalacaolinkpdf", "varchar", "200");
  DefineCampo("manualinstalacaolinkdoc", "varchar", "200");
  DefineCampo("manualinstalacaolinkavi", "varchar", "200");
  DefineCampo("manualoperacao", "longblob");
  DefineCampo("manualoperacaolog", "longblob");
  DefineCampo("manualoperacaolinkpdf", "varchar", "200");
  DefineCampo("manualoperacaolinkdoc", "varchar", "200");
  DefineCampo("manualoperacaolinkavi", "varchar", "200");
  DefineCampo("ProcedureCodigo", "longblob");
  DefineCampo("ProcedureLog", "longblob");
  DefineCampo("FotoTmp", "longblob");
  DefineCampo("concluido", "date");
  DefineCampo("Versaocontempla", "blob");
  DefineCampo("Modulocontempla", "blob");
  CriaArquivoSql("rede", "perfilbase", Conexao);
  IndexaSql("rede", "perfilbase", "descricao", "descricao", Conexao);
  Sql("update perfilbase set regranegociolog='' where regranegociolog is null", ConexaoRede(Conexao));
}

// perfilBancoNome: one table name of the data dictionary.
void TGenericoDb::CriaPerfilBancoNome(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "30");
  CriaArquivoSql("rede", "perfilbanconome", Conexao);
  IndexaSql("rede", "perfilbanconome", "Descricao", "Descricao", Conexao);
}

// perfilBancoStr: one column of the data dictionary.
void TGenericoDb::CriaPerfilBancoStr(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_arquivo", "int");
  DefineCampo("nome", "varchar", "70");
  DefineCampo("pos", "int");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("tamanho", "varchar", "5");
  DefineCampo("desktop", "varchar", "1");
  DefineCampo("descricaresumida", "varchar", "200");
  // The short description the layout's register requires.
  DefineCampo("descricaoresumida", "varchar", "200");
  DefineCampo("indice", "varchar", "200");
  DefineCampo("chaveestrangeira", "varchar", "100");
  DefineCampo("descricaodetalhada", "longblob");
  CriaArquivoSql("rede", "perfilbancostr", Conexao);
  IndexaSql("rede", "perfilbancostr", "id_arquivo", "id_arquivo", Conexao);
}
