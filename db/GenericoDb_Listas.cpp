// Table routines. Small lookup lists of the registers, visible companies and the delivery control.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// titulo01: the allowed values of characteristic 1 of a production item (column Caracteristica01
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo01(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo01", Conexao);
}

// titulo02: the allowed values of characteristic 2 of a production item (column Caracteristica02
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo02(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo02", Conexao);
}

// titulo03: the allowed values of characteristic 3 of a production item (column Caracteristica03
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo03(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo03", Conexao);
}

// titulo04: the allowed values of characteristic 4 of a production item (column Caracteristica04
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo04(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo04", Conexao);
}

// titulo05: the allowed values of characteristic 5 of a production item (column Caracteristica05
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo05(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo05", Conexao);
}

// titulo06: the allowed values of characteristic 6 of a production item (column Caracteristica06
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo06(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo06", Conexao);
}

// titulo07: the allowed values of characteristic 7 of a production item (column Caracteristica07
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo07(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo07", Conexao);
}

// titulo08: the allowed values of characteristic 8 of a production item (column Caracteristica08
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo08(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo08", Conexao);
}

// titulo09: the allowed values of characteristic 9 of a production item (column Caracteristica09
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo09(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo09", Conexao);
}

// titulo10: the allowed values of characteristic 10 of a production item (column Caracteristica10
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo10(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo10", Conexao);
}

// titulo11: the allowed values of characteristic 11 of a production item (column Caracteristica11
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo11(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo11", Conexao);
}

// titulo12: the allowed values of characteristic 12 of a production item (column Caracteristica12
// of produtos); the production settings give the characteristic its title.
void TGenericoDb::CriaTitulo12(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "titulo12", Conexao);
}

// visiemp: one pair (company, user).
void TGenericoDb::CriaVisiEmp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "15");
  DefineCampo("Apelido", "varchar", "40");
  CriaArquivoSql("rede", "visiemp", Conexao);
  IndexaSql("rede", "visiemp", "Descricao", "Descricao", Conexao);
  IndexaSql("rede", "visiemp", "Apelido", "Apelido", Conexao);
}

// idioma: one language name.
void TGenericoDb::CriaIdioma(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Descricao", "varchar", "20");
  CriaArquivoSql("rede", "idioma", Conexao);
  IndexaSql("rede", "idioma", "Descricao", "descricao", Conexao);
}

// Profissao: one profession.
void TGenericoDb::CriaProfissao(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Descricao", "varchar", "30");
  CriaArquivoSql("rede", "profissao", Conexao);
  IndexaSql("rede", "profissao", "Descricao", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("profissao", "recno", BancoRede))
    Semeia(BancoRede, "profissao", "descricao",
           {{"ANALISTA DE SISTEMA"},
            {"PROGRAMADOR"},
            {"DIGITADOR"},
            {"ADMINISTRADOR DE EMPRESA"},
            {"ENGENHEIRO CIVIL"},
            {"ENGENHEIRO MECÂNICO"}});
}

// instrucao: one schooling level.
void TGenericoDb::CriaInstrucao(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("Descricao", "varchar", "25");
  CriaArquivoSql("rede", "instrucao", Conexao);
  IndexaSql("rede", "instrucao", "descricao", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("instrucao", "recno", BancoRede))
    Semeia(BancoRede, "instrucao", "descricao",
           {{"1. GRAU COMPLETO"},
            {"2. GRAU COMPLETO"},
            {"3. GRAU COMPLETO"},
            {"1. GRAU INCOMPLETO"},
            {"2. GRAU INCOMPLETO"},
            {"3. GRAU INCOMPLETO"}});
}

// religiao: one religion.
void TGenericoDb::CriaReligiao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "40");
  CriaArquivoSql("rede", "religiao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("religiao", "recno", BancoRede))
    Semeia(BancoRede, "religiao", "descricao",
           {{"Congregação Cristã"},
            {"Adventista"},
            {"Testemunha de Jeová"},
            {"Espirita"},
            {"Catolica"},
            {"Ateu"},
            {"Assembleia de Deus"},
            {"Presbiteriana"},
            {"Deus é Amor"},
            {"Universal do Reino de Deus"},
            {"Mormons - Santos dos últimos dias"},
            {"Batista Tradicional"},
            {"Batista Renovada"},
            {"Candomblé"},
            {"Agnostico"},
            {"Evangelho Quadrangular"},
            {"Budista"},
            {"Seicho no ie"},
            {"outra"}});
}

// orgaoexpedidor: one body that issues identity documents, with its abbreviation (sigla).
void TGenericoDb::CriaOrgaoExpedidor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "40");
  DefineCampo("sigla", "varchar", "10");
  CriaArquivoSql("rede", "orgaoexpedidor", Conexao);
  IndexaSql("rede", "orgaoexpedidor", "DescricaoSigla", "descricao,sigla", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("orgaoexpedidor", "recno", BancoRede))
    Semeia(BancoRede, "orgaoexpedidor", "descricao,sigla",
           {{"SECRETARIA DE SEGURANÇA PÚBLICA", "SSP"},
            {"POLICIA MILITAR", "PM"},
            {"CONSELHO REGIONAL DE MEDICINA", "CRM"},
            {"CORPO DE BOMBEIROS MILITAR", "CBM"},
            {"ORDEM DOS ADVOGADOS DO BRASIL", "OAB"},
            {"AGÊNCIA NACIONAL DE VIGILÂNCIA SANITÁRIA", "ANVISA"}});
}

// documentoidentificacao: one kind of identity document with its numeric code (codigo, declared int(2)).
void TGenericoDb::CriaDocumentoIdentificacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "40");
  DefineCampo("codigo", "int", "2");
  CriaArquivoSql("rede", "documentoidentificacao", Conexao);
  IndexaSql("rede", "documentoidentificacao", "DescricaoCodigo", "descricao,codigo", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("documentoidentificacao", "recno", BancoRede))
    Semeia(BancoRede, "documentoidentificacao", "descricao,codigo",
           {{"CARTEIRA DE REGISTRO PROFISSIONAL", "1"},
            {"CARTEIRA DE IDENTIDADE", "2"},
            {"CERTIDÃO DE NASCIMENTO", "5"},
            {"CERTIDÃO DE CASAMENTO", "6"},
            {"CERTIFICADO DE RESERVISTA", "7"},
            {"PASSAPORTE", "13"}});
}

// reloc: one occurrence for a tooth (Dente).
void TGenericoDb::CriaRelOc(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Dente", "varchar", "10");
  DefineCampo("Ocorrencia", "varchar", "60");
  DefineCampo("Simbolo", "longblob");
  DefineCampo("Desenho", "longblob");
  CriaArquivoSql("rede", "reloc", Conexao);
  IndexaSql("rede", "reloc", "reloc", "dente", Conexao);
}

// etocorrencia: one kind of occurrence that a delivery, an assembly, an assistance call or a factory return can be
// marked with.
void TGenericoDb::CriaEtOcorrencia(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "40");
  CriaArquivoSql("rede", "etocorrencia", Conexao);
}

// etentrega: the delivery of one document (Empresa, Numero of the sale).
void TGenericoDb::CriaEtEntrega(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("PrazoEntrega", "date");
  DefineCampo("DataEntrega", "date");
  DefineCampo("DataMontagem", "date");
  DefineCampo("DataHoraEntrega", "datetime");
  DefineCampo("PrazoMontagem", "datetime");
  DefineCampo("id_usuario", "int");
  DefineCampo("id_motorista", "int");
  DefineCampo("id_ocorrencia", "int");
  DefineCampo("observacao", "longblob");
  CriaArquivoSql("rede", "etentrega", Conexao);
  IndexaSql("rede", "etentrega", "NumEmp", "Numero,Empresa", Conexao);
}

// etmontagem: the assembly of one delivered item.
void TGenericoDb::CriaEtMontagem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_entrega", "int");
  DefineCampo("id_montador", "int");
  DefineCampo("id_vendadet", "int");
  DefineCampo("id_ocorrencia", "int");
  DefineCampo("id_usuario", "int");
  DefineCampo("montadortelefone", "varchar", "40");
  DefineCampo("observacao", "longblob");
  DefineCampo("DataMontagem", "date");
  DefineCampo("permontador", "double", "16,4");
  CriaArquivoSql("rede", "etmontagem", Conexao);
  IndexaSql("rede", "etmontagem", "id_entrega", "id_entrega", Conexao);
  IndexaEtMontagemItem(Conexao);
}

void TGenericoDb::IndexaEtMontagemItem(TZConnection* Conexao) {
  IndexaSql("rede", "etmontagem", "id_vendadet", "id_vendadet", Conexao);
}

// etmanutencao: one technical-assistance call on an assembled item (id_montagem, an etmontagem.Recno).
void TGenericoDb::CriaEtManutencao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_montagem", "int");
  DefineCampo("id_ocorrencia", "int");
  DefineCampo("RegistroDataHora", "datetime");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("Prazosolucao", "datetime");
  DefineCampo("Solucionado", "datetime");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_usuario", "int");
  CriaArquivoSql("rede", "etmanutencao", Conexao);
  IndexaSql("rede", "etmanutencao", "id_montagem", "id_montagem", Conexao);
}

// etfabrica: one return to the factory of an assembled item (id_montagem).
void TGenericoDb::CriaEtFabrica(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_montagem", "int");
  DefineCampo("id_ocorrencia", "int");
  DefineCampo("RegistroDataHora", "datetime");
  DefineCampo("Prazosolucao", "datetime");
  DefineCampo("Conclusao", "date");
  DefineCampo("observacao", "longblob");
  DefineCampo("id_usuario", "int");
  CriaArquivoSql("rede", "etfabrica", Conexao);
  IndexaSql("rede", "etfabrica", "id_montagem", "id_montagem", Conexao);
}
