// Table routines. Workers' union: workers, sites, contributions, services and administration.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Undated contributions from 2014 on take the first day of their month.
void DataMensalidades(TZConnection* BancoRede) {
  const auto Pendentes = Linhas(BancoRede, "select recno,ano,mesprocesso from sindicatomensalidade where data is null");
  for (const QStringList& Linha : Pendentes) {
    const int Ano = Linha.value(1).trimmed().toInt();
    const int Mes = Linha.value(2).trimmed().toInt();
    if (Ano > 2013 && Mes > 0 && Mes < 13)
      Sql(QStringLiteral("update sindicatomensalidade set data='%1-%2-01' where recno=%3")
              .arg(Ano, 4, 10, QLatin1Char('0'))
              .arg(Mes, 2, 10, QLatin1Char('0'))
              .arg(Linha.value(0).toLongLong()),
          BancoRede);
  }
}

}  // namespace

// trabalhador: one worker represented by the union.
void TGenericoDb::CriaTrabalhador(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_trabalhador", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("DataAssociado", "date");
  DefineCampo("historico", "blob");
  DefineCampo("identidade", "varchar", "20");
  DefineCampo("pis", "varchar", "15");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("nascimento", "date");
  DefineCampo("endereco", "varchar", "60");
  DefineCampo("referencia", "varchar", "50");
  DefineCampo("bairro", "varchar", "30");
  DefineCampo("cidade", "varchar", "30");
  DefineCampo("uf", "varchar", "2");
  DefineCampo("estado", "varchar", "40");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("ctps", "varchar", "19");
  DefineCampo("foneresidencial", "varchar", "40");
  DefineCampo("fonecomercial", "varchar", "40");
  DefineCampo("celular", "varchar", "40");
  DefineCampo("enderecocomercial", "varchar", "60");
  DefineCampo("complementocomercial", "varchar", "50");
  DefineCampo("BairroComercial", "varchar", "30");
  DefineCampo("CEPComercial", "varchar", "12");
  DefineCampo("CidadeComercial", "varchar", "30");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Sexo", "varchar", "1");
  DefineCampo("Civil", "varchar", "25");
  DefineCampo("Foto", "longblob");
  DefineCampo("DSR", "double", "14,4");
  DefineCampo("QtdeFilho", "int");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("taxaassistencial", "char", "1");
  DefineCampo("TaxaNegocial", "char", "1");
  DefineCampo("TaxaSindical", "char", "1");
  DefineCampo("txcontribuicaosindical", "char", "1");
  DefineCampo("id_CargoCipa", "int");
  // The employer (a customer), the union's seat and the worker's function, which
  // the worker's register checks and a ratification takes.
  DefineCampo("companhia", "varchar", "60");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("funcao", "varchar", "20");
  CriaArquivoSql("rede", "trabalhador", Conexao);
  IndexaSql("rede", "trabalhador", "trabalhador", "nome", Conexao);
  IndexaSql("rede", "trabalhador", "id", "id_trabalhador", Conexao);
  SqlRepete("update trabalhador set id_trabalhador=recno where id_trabalhador=0 or id_trabalhador is null",
            ConexaoRede(Conexao));
}

// sindicatoemprego: one employment of a worker.
void TGenericoDb::CriaSindicatoEmprego(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_trabalhador", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_funcao", "int");
  DefineCampo("id_obra", "int");
  DefineCampo("Planosaude", "varchar", "1");
  DefineCampo("Planoodontologico", "varchar", "1");
  DefineCampo("cestabasica", "varchar", "1");
  DefineCampo("DSR", "double", "14,4");
  DefineCampo("Periculosidade", "double", "14,4");
  DefineCampo("Insalubridade", "double", "14,4");
  DefineCampo("AdicionalNoturno", "double", "14,4");
  DefineCampo("Salario", "double", "16,2");
  DefineCampo("Admissao", "date");
  DefineCampo("Demissao", "date");
  CriaArquivoSql("rede", "sindicatoemprego", Conexao);
  IndexaSql("rede", "sindicatoemprego", "id_trabalhador", "id_trabalhador", Conexao);
}

// sindicatodependente: one dependant of a worker.
void TGenericoDb::CriaSindicatoDependente(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_dependente", "int");
  DefineCampo("id_trabalhador", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("nascimento", "date");
  DefineCampo("id_parentesco", "int");
  CriaArquivoSql("rede", "sindicatodependente", Conexao);
  IndexaSql("rede", "sindicatodependente", "sindicatodependente", "nome", Conexao);
}

// parentesco: one degree of kinship offered for dependants.
void TGenericoDb::CriaParentesco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_parentesco", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "parentesco", Conexao);
  IndexaSql("rede", "parentesco", "parentesco", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("parentesco", "recno", BancoRede))
    Semeia(BancoRede, "parentesco", "descricao",
           {{"Pai"}, {"Mãe"}, {"Filho(a)"}, {"Sobrinho(a)"}, {"Cunhado(a)"}, {"Genro"}, {"Nora"}, {"Neto(a)"}});
  SqlRepete("update parentesco set id_parentesco=recno where id_parentesco=0 or id_parentesco is null", BancoRede);
}

// cargocipa: one role in the CIPA (the company's internal accident-prevention committee).
void TGenericoDb::CriaCargoCipa(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_cargocipa", "int");
  DefineCampo("descricao", "varchar", "20");
  CriaArquivoSql("rede", "cargocipa", Conexao);
  SqlRepete("update cargocipa set id_cargocipa=recno where id_cargocipa=0 or id_cargocipa is null",
            ConexaoRede(Conexao));
}

// sindicatoobra: one construction site.
void TGenericoDb::CriaSindicatoObra(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("id_obra", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_cidade", "int");
  DefineCampo("id_OrgaoContratante", "int");
  DefineCampo("Local", "varchar", "60");
  DefineCampo("CNPJexecutora", "varchar", "20");
  DefineCampo("CNPJcontratante", "varchar", "20");
  DefineCampo("status", "varchar", "13");
  DefineCampo("datacertificacao", "date");
  DefineCampo("inicio", "date");
  DefineCampo("previsaofim", "date");
  DefineCampo("fim", "date");
  DefineCampo("tipoobra", "varchar", "10");
  DefineCampo("atividade", "varchar", "20");
  DefineCampo("recertificacao", "date");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Uf", "varchar", "2");
  DefineCampo("email", "varchar", "150");
  DefineCampo("Gerentecontrato", "varchar", "60");
  DefineCampo("gerenteFone", "varchar", "40");
  DefineCampo("gerentecelular", "varchar", "20");
  DefineCampo("gerenteemail", "varchar", "150");
  DefineCampo("encarregado", "varchar", "60");
  DefineCampo("encarregadoFone", "varchar", "40");
  DefineCampo("encarregadocelular", "varchar", "20");
  DefineCampo("encarregadoemail", "varchar", "150");
  CriaArquivoSql("rede", "sindicatoobra", Conexao);
  IndexaSql("rede", "sindicatoobra", "sindicatoobra", "nome", Conexao);
  IndexaSql("rede", "sindicatoobra", "idclicidobr", "id_cliente,id_cidade,id_obra", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  Sql("update sindicatoobra set status='Ativa' where status is null", BancoRede);
  Sql("update sindicatoobra inner join cliente on sindicatoobra.id_cliente=cliente.id_cliente "
      "set cnpjexecutora=cliente.cgc",
      BancoRede);
}

// sindicatomensalidade: one monthly contribution of a worker, as imported.
void TGenericoDb::CriaSindicatoMensalidade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("id_cliente", "int");
  DefineCampo("NomeTrabalhador", "varchar", "60");
  DefineCampo("id_trabalhador", "int");
  DefineCampo("pis", "varchar", "15");
  DefineCampo("Funcao", "varchar", "20");
  DefineCampo("id_funcao", "int");
  DefineCampo("salario", "double", "16,4");
  DefineCampo("contribuicao", "double", "16,4");
  DefineCampo("admissao", "date");
  DefineCampo("NomeObra", "varchar", "60");
  DefineCampo("id_obra", "int");
  DefineCampo("cidade", "varchar", "30");
  DefineCampo("id_cidade", "int");
  DefineCampo("id_TipoContribuicao", "int");
  DefineCampo("mesprocesso", "varchar", "2");
  DefineCampo("ano", "varchar", "4");
  DefineCampo("quemimportou", "varchar", "40");
  DefineCampo("quandoimportou", "datetime");
  DefineCampo("processado", "datetime");
  DefineCampo("data", "date");
  DefineCampo("qtde", "int");
  CriaArquivoSql("rede", "sindicatomensalidade", Conexao);
  IndexaSql("rede", "sindicatomensalidade", "NomeObra", "NomeObra", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  SqlRepete("update sindicatomensalidade set qtde=1 where qtde is null", BancoRede);
  DataMensalidades(BancoRede);
}

// sindicatotipocontribuicao: one kind of contribution.
void TGenericoDb::CriaSindicatoTipoContribuicao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "sindicatotipocontribuicao", Conexao);
  IndexaSql("rede", "sindicatotipocontribuicao", "descricao", "descricao", Conexao);
}

// sindicatoorgao: one contracting body (a public body that contracts construction work).
void TGenericoDb::CriaSindicatoOrgao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "sindicatoorgao", Conexao);
  IndexaSql("rede", "sindicatoorgao", "descricao", "descricao", Conexao);
}

// sindicatolicitacao: one public tender followed by the union.
void TGenericoDb::CriaSindicatoLicitacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("orgao", "varchar", "40");
  DefineCampo("categoria", "varchar", "30");
  DefineCampo("tipoobra", "varchar", "60");
  DefineCampo("subsede", "varchar", "20");
  DefineCampo("localobra", "varchar", "40");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("data", "date");
  DefineCampo("finalizado", "date");
  DefineCampo("edital", "varchar", "40");
  DefineCampo("enderecoobra", "blob");
  DefineCampo("trabalhadores", "int");
  DefineCampo("prazodias", "int");
  DefineCampo("valor", "double", "10,2");
  DefineCampo("valoraditivo", "double", "10,2");
  DefineCampo("situacao", "varchar", "25");
  DefineCampo("obs", "longblob");
  CriaArquivoSql("rede", "sindicatolicitacao", Conexao);
}

// sindicatotriagem: one triage of a worker who came to the union.
void TGenericoDb::CriaSindicatoTriagem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("local", "varchar", "60");
  DefineCampo("Funcao", "varchar", "20");
  DefineCampo("datahora", "datetime");
  DefineCampo("situacao", "varchar", "20");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("atendente", "varchar", "20");
  DefineCampo("texto", "blob");
  CriaArquivoSql("rede", "sindicatotriagem", Conexao);
}

// sindicatohomologacao: one termination ratification followed by the union.
void TGenericoDb::CriaSindicatoHomologacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("funcao", "varchar", "20");
  DefineCampo("avisoprevio", "date");
  DefineCampo("data", "date");
  DefineCampo("situacao", "varchar", "20");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("valor", "double", "10,2");
  DefineCampo("dataresalva", "date");
  DefineCampo("valorresalva", "double", "10,2");
  DefineCampo("prazo", "int");
  DefineCampo("atendente", "varchar", "20");
  DefineCampo("local", "varchar", "60");
  DefineCampo("observacao", "blob");
  CriaArquivoSql("rede", "sindicatohomologacao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Only databases whose worker register still has its function column carry it over.
  if (TemColuna(BancoRede, "trabalhador", "funcao"))
    Sql("update sindicatohomologacao inner join trabalhador on sindicatohomologacao.Trabalhador=trabalhador.nome "
        "set sindicatohomologacao.funcao=trabalhador.funcao",
        BancoRede);
}

// sindicatocalculo: one termination calculation.
void TGenericoDb::CriaSindicatoCalculo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("numeracao", "varchar", "20");
  DefineCampo("dtadmissao", "datetime");
  DefineCampo("dtdemissao", "datetime");
  DefineCampo("salariobase", "double", "12,3");
  DefineCampo("salariodevido", "double", "12,3");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("funcao", "varchar", "20");
  DefineCampo("ctps", "varchar", "20");
  DefineCampo("contato", "varchar", "20");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("cnpj", "varchar", "20");
  DefineCampo("horatrabalho", "int");
  DefineCampo("avisoprevio", "double", "12,2");
  DefineCampo("salario13", "double", "12,2");
  DefineCampo("ferias", "double", "12,2");
  DefineCampo("feriasPropor", "double", "12,2");
  DefineCampo("fgts", "double", "12,2");
  DefineCampo("fgtsD", "double", "12,2");
  DefineCampo("inss", "double", "12,2");
  DefineCampo("ir", "double", "12,2");
  DefineCampo("leiaviso", "double", "12,2");
  DefineCampo("qtdiaslei", "int");
  DefineCampo("horaextra", "double", "12,2");
  DefineCampo("valorextra", "double", "12,2");
  DefineCampo("adicionalnoturno", "double", "12,2");
  DefineCampo("adicionalinsalub", "double", "12,2");
  DefineCampo("adicionalperic", "double", "12,2");
  DefineCampo("repousosemanal", "double", "12,2");
  DefineCampo("multas", "double", "12,2");
  DefineCampo("qtdias", "int");
  DefineCampo("mes13", "int");
  DefineCampo("feriasM", "int");
  DefineCampo("feriasP", "int");
  DefineCampo("RSR", "int");
  DefineCampo("MesFGTS", "int");
  DefineCampo("total", "double", "12,2");
  DefineCampo("TotalDescontos", "double", "12,2");
  DefineCampo("dataatual", "datetime");
  CriaArquivoSql("rede", "sindicatocalculo", Conexao);
  IndexaSql("rede", "sindicatocalculo", "numeracao", "numeracao", Conexao);
}

// sindicatojuridico: one legal attendance.
void TGenericoDb::CriaSindicatoJuridico(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "20");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("datahora", "datetime");
  DefineCampo("local", "varchar", "60");
  DefineCampo("advogado", "varchar", "60");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("situacao", "varchar", "20");
  DefineCampo("observacao", "longblob");
  DefineCampo("texto", "longblob");
  CriaArquivoSql("rede", "sindicatojuridico", Conexao);
  IndexaSql("rede", "sindicatojuridico", "numero", "numero", Conexao);
}

// sindicatoprocesso: one lawsuit.
void TGenericoDb::CriaSindicatoProcesso(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Autor", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("local", "varchar", "60");
  DefineCampo("datahora", "datetime");
  DefineCampo("advogado", "varchar", "60");
  DefineCampo("andamento", "varchar", "20");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("valor", "double", "10,2");
  DefineCampo("pago", "double", "10,2");
  DefineCampo("pauta", "longblob");
  CriaArquivoSql("rede", "sindicatoprocesso", Conexao);
  IndexaSql("rede", "sindicatoprocesso", "numero", "numero", Conexao);
}

// sindicatobeneficio: one benefit granted to a worker or a dependant.
void TGenericoDb::CriaSindicatoBeneficio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("localobra", "varchar", "100");
  DefineCampo("admissao", "date");
  DefineCampo("demissao", "date");
  DefineCampo("numerodependente", "int");
  DefineCampo("dependente", "varchar", "50");
  DefineCampo("parentesco", "varchar", "30");
  DefineCampo("nascimento", "date");
  DefineCampo("telefone", "varchar", "50");
  DefineCampo("associado", "varchar", "1");
  DefineCampo("motivo", "longblob");
  CriaArquivoSql("rede", "sindicatobeneficio", Conexao);
}

// sindicatocipa: one CIPA member followed by the union.
void TGenericoDb::CriaSindicatoCipa(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("local", "varchar", "60");
  DefineCampo("cargo", "varchar", "20");
  DefineCampo("funcao", "varchar", "20");
  DefineCampo("mandato", "date");
  DefineCampo("fimmandato", "date");
  DefineCampo("livre", "longblob");
  CriaArquivoSql("rede", "sindicatocipa", Conexao);
}

void TGenericoDb::CriaSindicatoDsst(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("data", "date");
  DefineCampo("qtdetraba", "int");
  DefineCampo("local", "varchar", "60");
  DefineCampo("responsavel", "varchar", "60");
  DefineCampo("participante", "varchar", "60");
  DefineCampo("funcionario", "varchar", "200");
  DefineCampo("conformidade", "longblob");
  DefineCampo("solicitacao", "longblob");
  DefineCampo("posicao", "longblob");
  DefineCampo("parecer", "longblob");
  DefineCampo("texto", "longblob");
  DefineCampo("oficio", "longblob");
  DefineCampo("prazo", "date");
  DefineCampo("caminhoimagem", "varchar", "200");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("Atendente", "varchar", "20");
  DefineCampo("trabalhador", "varchar", "60");
  DefineCampo("funcao", "varchar", "20");
  DefineCampo("imagemjpg", "longblob");
  CriaArquivoSql("rede", "sindicatodsst", Conexao);
}

void TGenericoDb::CriaSindicatoDsstPrg(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Dsst", "int");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("programa", "varchar", "30");
  DefineCampo("prazo", "date");
  DefineCampo("entregue", "date");
  DefineCampo("responsavel", "varchar", "60");
  DefineCampo("contato", "varchar", "30");
  DefineCampo("inicio", "date");
  DefineCampo("fim", "date");
  DefineCampo("parecer", "varchar", "40");
  DefineCampo("conclusao", "varchar", "40");
  CriaArquivoSql("rede", "sindicatodsstprg", Conexao);
}

// sindicatobase: one seat of the union.
void TGenericoDb::CriaSindicatoBase(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("cidade", "varchar", "40");
  DefineCampo("rodovia", "varchar", "40");
  DefineCampo("km", "int");
  DefineCampo("observacao", "varchar", "80");
  CriaArquivoSql("rede", "sindicatobase", Conexao);
}

// sindicatodocumento: one document sent or received.
void TGenericoDb::CriaSindicatoDocumento(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Setor", "varchar", "30");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("data", "date");
  DefineCampo("pauta", "varchar", "60");
  DefineCampo("texto", "blob");
  DefineCampo("resposta", "blob");
  DefineCampo("tipo", "varchar", "15");
  DefineCampo("modelo", "varchar", "20");
  DefineCampo("envolvidos", "longblob");
  DefineCampo("prazo", "date");
  DefineCampo("retorno", "datetime");
  DefineCampo("destinatario", "varchar", "60");
  DefineCampo("status", "varchar", "20");
  DefineCampo("conclusao", "datetime");
  DefineCampo("complemento", "longblob");
  CriaArquivoSql("rede", "sindicatodocumento", Conexao);
  IndexaSql("rede", "sindicatodocumento", "numero", "numero", Conexao);
}

// sindicatocomunicacao: one communication piece.
void TGenericoDb::CriaSindicatoComunicacao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("ano", "varchar", "10");
  DefineCampo("numero", "varchar", "10");
  DefineCampo("impresso", "varchar", "20");
  DefineCampo("qtde", "int");
  DefineCampo("valor", "int");
  DefineCampo("autorizado", "varchar", "60");
  DefineCampo("assunto", "varchar", "60");
  DefineCampo("data", "date");
  DefineCampo("funcionario", "varchar", "60");
  DefineCampo("localfoto", "varchar", "200");
  DefineCampo("parecer", "longblob");
  CriaArquivoSql("rede", "sindicatocomunicacao", Conexao);
}

// sindicatodespesa: one expense.
void TGenericoDb::CriaSindicatoDespesa(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("nome", "varchar", "60");
  DefineCampo("empresa", "varchar", "60");
  DefineCampo("localobra", "varchar", "100");
  DefineCampo("data", "date");
  DefineCampo("situacao", "varchar", "20");
  DefineCampo("tipo", "varchar", "20");
  DefineCampo("Valor", "double", "16,2");
  DefineCampo("descricao", "varchar", "20");
  DefineCampo("associado", "varchar", "1");
  DefineCampo("motivo", "longblob");
  CriaArquivoSql("rede", "sindicatodespesa", Conexao);
}

// sindicatoviagem: one trip of a union vehicle.
void TGenericoDb::CriaSindicatoViagem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sede", "varchar", "15");
  DefineCampo("data", "date");
  DefineCampo("origem", "varchar", "60");
  DefineCampo("destino", "varchar", "60");
  DefineCampo("km", "int");
  DefineCampo("ticket", "int");
  DefineCampo("ValorTicket", "double", "16,2");
  DefineCampo("funcionario", "varchar", "40");
  DefineCampo("motivo", "varchar", "60");
  DefineCampo("historico", "longblob");
  DefineCampo("veiculo", "varchar", "20");
  DefineCampo("placa", "varchar", "8");
  DefineCampo("combustivel", "varchar", "20");
  CriaArquivoSql("rede", "sindicatoviagem", Conexao);
}

// sindicatooutros: one pair of other entries.
void TGenericoDb::CriaSindicatoOutros(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("credito", "varchar", "50");
  DefineCampo("valorC", "double", "12,4");
  DefineCampo("debito", "varchar", "50");
  DefineCampo("valorD", "double", "12,4");
  CriaArquivoSql("rede", "sindicatooutros", Conexao);
  IndexaSql("rede", "sindicatooutros", "Recno", "Recno", Conexao);
}

// ata: one meeting minute.
void TGenericoDb::CriaAta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "7");
  DefineCampo("Data", "date");
  DefineCampo("Descricao", "blob");
  CriaArquivoSql("rede", "ata", Conexao);
  IndexaSql("rede", "ata", "Numero", "Numero", Conexao);
}

// ataparticipante: one participant of a minute.
void TGenericoDb::CriaAtaParticipante(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_ata", "int");
  DefineCampo("participante", "varchar", "40");
  DefineCampo("Foto32x32", "blob");
  DefineCampo("assinado", "datetime");
  CriaArquivoSql("rede", "ataparticipante", Conexao);
  IndexaSql("rede", "ataparticipante", "id_ata", "id_ata", Conexao);
}
