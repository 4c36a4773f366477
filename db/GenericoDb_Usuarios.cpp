// Table routines. Users, sellers, their rights, the organisation around them and the resellers.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"

using namespace kvschema;

namespace {

// Columns of vensenblob, shared by revsenblob.
void CamposVenSenBlob() {
  DefineCampo("Recno", "int");
  DefineCampo("id_cfblob", "int");
  DefineCampo("id_vendedor", "int");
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

}  // namespace

// vendedor: one user, seller or employee, identified by id_vendedor (a copy of Recno) and logged in by Apelido;
// documents and movements name the seller by Apelido or Nome and by id_vendedor.
void TGenericoDb::CriaVendedor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_vendedor", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Nome", "varchar", "40");
  DefineCampo("Apelido", "varchar", "40");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("EmailEmpresa", "varchar", "100");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("Pis", "varchar", "15");
  DefineCampo("Ctps", "varchar", "19");
  DefineCampo("Endereco", "varchar", "150");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Zona", "varchar", "20");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneResidencial", "varchar", "40");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("FoneCelular", "varchar", "40");
  DefineCampo("Ramal", "varchar", "20");
  DefineCampo("admissao", "date");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("Aniversario", "date");
  DefineCampo("Historico", "varchar", "60");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("Credito", "double", "16,4");
  DefineCampo("Codigo", "varchar", "4");
  DefineCampo("senha", "varchar", "10");
  DefineCampo("dadosbancarios", "varchar", "40");
  DefineCampo("demissao", "date");
  DefineCampo("Profissao", "varchar", "30");
  DefineCampo("DataPeriodico", "date");
  DefineCampo("SituacaoSaude", "varchar", "20");
  DefineCampo("checadodireitos", "date");
  DefineCampo("Percentual", "double", "6,2");
  DefineCampo("ValorFixo", "double", "10,2");
  DefineCampo("metadiaria", "double", "16,4");
  DefineCampo("metasemanal", "double", "16,4");
  DefineCampo("metamensal", "double", "16,4");
  DefineCampo("Tabletsenha", "varchar", "10");
  DefineCampo("Tabletemailrelatorio", "varchar", "100");
  DefineCampo("TorpedoAssinatura", "varchar", "30");
  DefineCampo("Salario", "double", "16,4");
  DefineCampo("ValorHora", "double", "16,4");
  DefineCampo("Inss", "double", "16,4");
  DefineCampo("Bonificacao", "double", "16,4");
  DefineCampo("Alimentacao", "double", "16,4");
  DefineCampo("Saude", "double", "16,4");
  DefineCampo("dentista", "double", "16,4");
  DefineCampo("anuenio", "double", "16,4");
  DefineCampo("BonusTecnico", "double", "16,4");
  DefineCampo("decimoterceiro", "double", "16,4");
  DefineCampo("ferias", "double", "16,4");
  DefineCampo("fgts", "double", "16,4");
  DefineCampo("transporte", "double", "16,4");
  DefineCampo("Foto", "longblob");
  DefineCampo("Foto48x48", "blob");
  DefineCampo("Foto32x32", "blob");
  DefineCampo("Foto22x22", "blob");
  DefineCampo("id_setor", "int");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("perfil", "blob");
  DefineCampo("FeriasInicio", "date");
  DefineCampo("FeriasFim", "date");
  DefineCampo("ExibirAgendaVisita", "varchar", "1");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("OrvantaInicioDesativar", "date");
  DefineCampo("OrvantaFimDesativar", "date");
  DefineCampo("Assinatura", "longblob");
  DefineCampo("RegistraPontoEletronico", "varchar", "1");
  DefineCampo("SegEntradaturnoum", "time");
  DefineCampo("SegSaidaturnoum", "time");
  DefineCampo("SegEntradaturnodois", "time");
  DefineCampo("SegSaidaturnodois", "time");
  DefineCampo("TerEntradaturnoum", "time");
  DefineCampo("TerSaidaturnoum", "time");
  DefineCampo("TerEntradaturnodois", "time");
  DefineCampo("TerSaidaturnodois", "time");
  DefineCampo("QuaEntradaturnoum", "time");
  DefineCampo("QuaSaidaturnoum", "time");
  DefineCampo("QuaEntradaturnodois", "time");
  DefineCampo("QuaSaidaturnodois", "time");
  DefineCampo("QuiEntradaturnoum", "time");
  DefineCampo("QuiSaidaturnoum", "time");
  DefineCampo("QuiEntradaturnodois", "time");
  DefineCampo("QuiSaidaturnodois", "time");
  DefineCampo("SexEntradaturnoum", "time");
  DefineCampo("SexSaidaturnoum", "time");
  DefineCampo("SexEntradaturnodois", "time");
  DefineCampo("SexSaidaturnodois", "time");
  DefineCampo("SabEntradaturnoum", "time");
  DefineCampo("SabSaidaturnoum", "time");
  DefineCampo("SabEntradaturnodois", "time");
  DefineCampo("SabSaidaturnodois", "time");
  DefineCampo("DomEntradaturnoum", "time");
  DefineCampo("DomSaidaturnoum", "time");
  DefineCampo("DomEntradaturnodois", "time");
  DefineCampo("DomSaidaturnodois", "time");
  DefineCampo("observacao", "longblob");
  DefineCampo("RdeEmpresaDespesa", "blob");
  DefineCampo("RdeEmpresaReceita", "blob");
  DefineCampo("Farmaciasenha", "varchar", "255");  // kept through the secret store
  DefineCampo("CrfNum", "varchar", "30");
  DefineCampo("CrfUf", "varchar", "2");
  DefineCampo("DireitoSenha", "varchar", "200");  // holds the salted password verifier
  DefineCampo("TipoUsuario", "varchar", "10");
  DefineCampo("Direitos", "longblob");
  DefineCampo("LoginRede", "varchar", "30");
  DefineCampo("SenhaRede", "varchar", "255");  // kept through the secret store
  DefineCampo("Algoritimo", "varchar", "40");
  DefineCampo("EmailAssinatura", "varchar", "100");
  DefineCampo("Emailusuario", "varchar", "100");
  DefineCampo("Emailsenha", "varchar", "255");  // kept through the secret store
  DefineCampo("Sexo", "varchar", "1");
  DefineCampo("descontopercentual", "double", "10,2");
  DefineCampo("HomePage", "longblob");
  DefineCampo("SetorOrvanta", "longblob");
  CriaArquivoSql("rede", "vendedor", Conexao);
  IndexaSql("rede", "vendedor", "vendedornome", "nome", Conexao);
  IndexaSql("rede", "vendedor", "vendedorid", "id_vendedor", Conexao);
  IndexaSql("rede", "vendedor", "vendedorapelido", "apelido", Conexao);
  IndexaSql("rede", "vendedor", "vendedorempresanome", "empresa,nome", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("vendedor", "recno", BancoRede))
    Semeia(
        BancoRede, "vendedor", "empresa,nome,apelido,sexo,salario,percentual,Email,cidade,estado,tipo,situacaosaude",
        {{"Empresa", VendedorExemplo, VendedorExemplo, "M", "1", "2", EmailVendedorExemplo, "SALVADOR", "BA",
          "VENDEDOR", "NORMAL"},
         {"Empresa", GarcomExemplo, GarcomExemplo, "M", "1", "2", EmailVendedorExemplo, "SALVADOR", "BA", "GARÇOM",
          "NORMAL"}});
  // Rows inserted without a number take one from the register's counter, above
  // the resellers' numbers too, as new ones do.
  NumeraCodigosVazios(BancoRede, "vendedor", "id_vendedor", AcimaDosVendedores(BancoRede));
  if (!TemColuna(BancoRede, "vensenblob", "id_cfblob")) CriaVenSenBlob(nullptr, Conexao);
  SoNumerosCelular(BancoRede, "vendedor", "fonecelular");
}

// vensenblob: one right of one user.
void TGenericoDb::CriaVenSenBlob(QObject*, TZConnection* Conexao) {
  CamposVenSenBlob();
  CriaArquivoSql("rede", "vensenblob", Conexao);
  IndexaSql("rede", "vensenblob", "id_cfblob", "id_cfblob", Conexao);
  IndexaSql("rede", "vensenblob", "id_vendedor", "id_vendedor,nome", Conexao);
  IndexaSql("rede", "vensenblob", "cfblobnome", "nome", Conexao);
  IndexaSql("rede", "vensenblob", "cfblobTot", "principal,secundario,terciario,quaternario", Conexao);
}

// senhaperfil: one profile of rights.
void TGenericoDb::CriaSenhaPerfil(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_funcao", "int");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("Direitos", "longblob");
  CriaArquivoSql("rede", "senhaperfil", Conexao);
  IndexaSql("rede", "senhaperfil", "senhatipo", "tipo", Conexao);
}

// perfilgrupo: one profile group name (descricao), edited in the lookup-table administration screen.
void TGenericoDb::CriaPerfilGrupo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "50");
  CriaArquivoSql("rede", "perfilgrupo", Conexao);
  IndexaSql("rede", "perfilgrupo", "descricao", "descricao", Conexao);
}

// setor: one sector of the shop.
void TGenericoDb::CriaSetor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("telefones", "varchar", "40");
  DefineCampo("missao", "longblob");
  DefineCampo("id_departamento", "int");
  DefineCampo("id_Responsavel", "int");
  DefineCampo("id_substituto", "int");
  CriaArquivoSql("rede", "setor", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("setor", "descricao", BancoRede))
    Semeia(BancoRede, "setor", "descricao", {{"Financeiro"}, {"Administração"}, {"Diretoria"}});
  Sql("update vendedor inner join setor on vendedor.setor=setor.descricao set vendedor.id_setor=setor.recno",
      BancoRede);
}

// departamento: one department.
void TGenericoDb::CriaDepartamento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("missao", "longblob");
  DefineCampo("id_substituto", "int");
  DefineCampo("id_Responsavel", "int");
  CriaArquivoSql("rede", "departamento", Conexao);
}

// funcao: one job function (descricao), with responsabilidade and id_funcao, a copy of Recno. The job function of a
// user is the user's Tipo.
void TGenericoDb::CriaFuncao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_funcao", "int");
  DefineCampo("descricao", "varchar", "20");
  DefineCampo("responsabilidade", "longblob");
  CriaArquivoSql("rede", "funcao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("funcao", "descricao", BancoRede))
    Semeia(BancoRede, "funcao", "descricao",
           {{"COMPRADOR"}, {"VENDEDOR"}, {"REVENDEDOR"}, {"MÃO DE OBRA"}, {"FUNCIONÁRIO"}, {"GARÇOM"}});
  // Every kind of user becomes a function once.
  Sql("insert into funcao (descricao) select distinct v.tipo from vendedor v where v.tipo<>'' and v.tipo is not null "
      "and not exists (select 1 from funcao f where f.descricao like v.tipo)",
      BancoRede);
  SqlRepete("update funcao set id_funcao=recno where id_funcao=0 or id_funcao is null", BancoRede);
}

// vendedorgruposalario: one salary group.
void TGenericoDb::CriaVendedorGrupoSalario(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("grupo", "varchar", "30");
  DefineCampo("funcao", "longblob");
  DefineCampo("salarioinicial", "double", "10,2");
  DefineCampo("percentual", "double", "5,2");
  DefineCampo("qtdenivel", "int");
  CriaArquivoSql("rede", "vendedorgruposalario", Conexao);
}

// vendedorcom: the commission of one seller (Nome) on one product (Codigo) in one company (Empresa).
void TGenericoDb::CriaVendedorCom(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Nome", "varchar", "40");
  DefineCampo("ComPer", "double", "5,2");
  DefineCampo("ComVal", "double", "10,2");
  CriaArquivoSql("rede", "vendedorcom", Conexao);
}

// vendedoratividade: the link of one user (id_Vendedor) to one organizer activity (id_atividade, the recno of
// icatividade).
void TGenericoDb::CriaVendedorAtividade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_Vendedor", "int");
  DefineCampo("id_atividade", "int");
  CriaArquivoSql("rede", "vendedoratividade", Conexao);
  IndexaSql("rede", "vendedoratividade", "vendedoratividade", "id_Vendedor,id_atividade", Conexao);
}

// escvendedor: a quantity (qtde) for one seller (Vendedor) on one date (Data).
void TGenericoDb::CriaEscVendedor(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Data", "date");
  DefineCampo("qtde", "int");
  CriaArquivoSql("rede", "escvendedor", Conexao);
}

// revenda: one reseller.
void TGenericoDb::CriaRevenda(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Id_Revenda", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("RazaoSocial", "varchar", "60");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Apelido", "varchar", "20");
  DefineCampo("descontopercentual", "double", "10,2");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("homepage", "varchar", "100");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Referencia", "varchar", "50");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneResidencial", "varchar", "40");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("Celular", "varchar", "40");
  DefineCampo("Voip", "varchar", "40");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("admissao", "date");
  DefineCampo("demissao", "date");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("Aniversario", "date");
  DefineCampo("Historico", "blob");
  DefineCampo("Profissao", "varchar", "20");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("Login", "varchar", "20");
  DefineCampo("senha", "varchar", "10");
  DefineCampo("Foto", "longblob");
  DefineCampo("Foto48x48", "blob");
  DefineCampo("Foto32x32", "blob");
  DefineCampo("Foto22x22", "blob");
  DefineCampo("id_setor", "int");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("perfil", "blob");
  DefineCampo("FeriasInicio", "date");
  DefineCampo("FeriasFim", "date");
  DefineCampo("ExibirAgendaVisita", "varchar", "1");
  DefineCampo("Percentual", "double", "6,2");
  DefineCampo("Contacorrente", "varchar", "100");
  DefineCampo("BancoNome", "varchar", "60");
  DefineCampo("Bancoagencia", "varchar", "10");
  DefineCampo("BancoConta", "varchar", "15");
  DefineCampo("Credito", "double", "16,4");
  DefineCampo("ordem", "int");
  DefineCampo("Graduacao", "int");
  DefineCampo("diasmaximodebito", "double", "16,4");
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("FaturaRevenda", "char", "1");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("EnderecoCob", "varchar", "60");
  DefineCampo("BairroCob", "varchar", "30");
  DefineCampo("CidadeCob", "varchar", "30");
  DefineCampo("CEPCob", "varchar", "12");
  DefineCampo("UFCob", "varchar", "2");
  DefineCampo("Zona", "varchar", "20");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Numero", "varchar", "10");
  DefineCampo("TipoCli", "varchar", "10");
  DefineCampo("Preco", "varchar", "1");
  DefineCampo("LimiteCredito", "double", "10,2");
  DefineCampo("Tabletsenha", "varchar", "10");
  DefineCampo("TorpedoAssinatura", "varchar", "30");
  DefineCampo("DireitoSenha", "varchar", "200");  // holds the salted password verifier
  DefineCampo("TipoUsuario", "varchar", "10");
  DefineCampo("EmailAssinatura", "varchar", "100");
  DefineCampo("Emailusuario", "varchar", "100");
  DefineCampo("Emailsenha", "varchar", "100");
  DefineCampo("Sexo", "varchar", "1");
  DefineCampo("SetorOrvanta", "longblob");
  DefineCampo("LoginRede", "varchar", "30");
  DefineCampo("SenhaRede", "varchar", "30");
  CriaArquivoSql("rede", "revenda", Conexao);
  IndexaSql("rede", "revenda", "revendafantasiafantasia", "fantasia", Conexao);
  IndexaSql("rede", "revenda", "revendanome", "nome", Conexao);
  IndexaSql("rede", "revenda", "revendaapelido", "apelido", Conexao);
  IndexaSql("rede", "revenda", "revendaid", "id_revenda", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  Sql("update revenda set id_revenda=recno where id_revenda is null or id_revenda=0", BancoRede);
  if (!TemColuna(BancoRede, "revsenblob", "id_cfblob")) CriaRevSenBlob(nullptr, Conexao);
  SoNumerosCelular(BancoRede, "revenda", "celular");
}

// revsenblob: one right of one reseller, with the columns and meanings of vensenblob; id_vendedor holds the reseller's
// identifier.
void TGenericoDb::CriaRevSenBlob(QObject*, TZConnection* Conexao) {
  CamposVenSenBlob();
  CriaArquivoSql("rede", "revsenblob", Conexao);
  IndexaSql("rede", "revsenblob", "Revendaid_cfblob", "id_cfblob", Conexao);
  IndexaSql("rede", "revsenblob", "Revendaid_vendedor", "id_vendedor,nome", Conexao);
  IndexaSql("rede", "revsenblob", "Revendacfblobnome", "nome", Conexao);
  IndexaSql("rede", "revsenblob", "RevendacfblobTot", "principal,secundario,terciario,quaternario", Conexao);
}

// revendacontato: one contact person of a reseller (Fantasia).
void TGenericoDb::CriaRevendaContato(QObject*, TZConnection* Conexao) {
  CamposContat();
  CriaArquivoSql("rede", "revendacontato", Conexao);
}

void TGenericoDb::CriaRevendaPot(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("RazaoSocial", "varchar", "60");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("homepage", "varchar", "100");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneResidencial", "varchar", "40");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("Celular", "varchar", "40");
  DefineCampo("Voip", "varchar", "40");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("atuacao", "varchar", "60");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("obs", "longblob");
  CriaArquivoSql("rede", "revendapot", Conexao);
  IndexaSql("rede", "revendapot", "Fantasia", "Fantasia", Conexao);
}

// codpass: one passage point of the route of a transport document.
void TGenericoDb::CriaCodPass(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_tabela", "int");
  DefineCampo("tipo", "varchar", "5");
  DefineCampo("xpass", "varchar", "15");
  CriaArquivoSql("rede", "codpass", Conexao);
  IndexaSql("rede", "codpass", "idtabela", "id_tabela", Conexao);
}

QString TGenericoDb::CondicaoVendedorExemplo(const QString& Alias) {
  const QString a = Alias.isEmpty() ? QString() : Alias + u'.';
  // Never null: a row without a name or an e-mail is no sample.
  return QStringLiteral("(coalesce(") + a + QStringLiteral("nome,'') in (") + Aspas(VendedorExemplo) + u',' +
         Aspas(GarcomExemplo) + QStringLiteral(") and coalesce(") + a + QStringLiteral("email,'')=") +
         Aspas(EmailVendedorExemplo) + u')';
}
