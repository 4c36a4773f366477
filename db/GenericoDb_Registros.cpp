// Table routines. Till counts, counter sales in transit, recruitment and other registers.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// apurado: one till closing of an operator.
void TGenericoDb::CriaApurado(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NumeroCaixa", "varchar", "2");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Data", "date");
  // The shift limits are full datetimes, so a shift from 22:00 to 06:00 of the next day is still a
  // valid range. Data alone could not express it. The lines in apuradodet are matched against
  // these two limits, so changing them can detach lines from the closing.
  DefineCampo("inicioturno", "datetime");
  DefineCampo("fimturno", "datetime");
  DefineCampo("Abertura", "datetime");
  DefineCampo("Fechamento", "datetime");
  // The supervisor's check has its own moment and its own name, apart from Operador and
  // Fechamento, so the row shows both who closed the till and who checked it.
  DefineCampo("Supervisao", "datetime");
  DefineCampo("OperadorSupervisor", "varchar", "40");
  DefineCampo("SaldoSistema", "double", "16,4");
  DefineCampo("SaldoOperadora", "double", "16,4");
  // The difference is stored and not worked out on reading. Code that changes SaldoSistema or
  // SaldoOperadora must write this column too, or the row contradicts itself.
  DefineCampo("DiferencaValor", "double", "16,4");
  DefineCampo("ApuradoValor", "double", "16,4");
  DefineCampo("DiferencaQtde", "int");
  DefineCampo("Observacao", "blob");
  CriaArquivoSql("rede", "apurado", Conexao);
}

// apuradodet: one form of payment of an operator's till closing (it belongs to the closing of the same company, till
// and operator whose shift holds its datahora): the expected and counted quantities and values, and their differences.
void TGenericoDb::CriaApuradoDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // No column holds the Recno of the apurado row. Company, till and operator must therefore be
  // written exactly as in the closing, and their widths (15, 2 and 40) equal those of apurado.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NumeroCaixa", "varchar", "2");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Data", "date");
  // Decides which shift the line belongs to. With a shift from 08:00 to 14:00, a line stamped
  // 13:55 belongs to that closing and one stamped 14:30 does not, even if Data is the same.
  DefineCampo("datahora", "datetime");
  DefineCampo("FormaPagamento", "varchar", "40");
  // Quantities and values are compared separately because one can agree while the other does not:
  // ten receipts on both sides with 500.00 expected and 480.00 counted differ by 0 in quantity and
  // by 20.00 in value.
  DefineCampo("QtdeSistema", "int");
  DefineCampo("QtdeOperadora", "int");
  DefineCampo("QtdeDiferenca", "int");
  DefineCampo("ValorSistema", "double", "16,4");
  DefineCampo("ValorOperadora", "double", "16,4");
  DefineCampo("ValorDiferenca", "double", "16,4");
  CriaArquivoSql("rede", "apuradodet", Conexao);
}

// apuradomae: one consolidated closing of a company by the supervisor over a period (inicioturno to fimturno), built
// from the operators' closings of that period.
void TGenericoDb::CriaApuradoMae(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Unlike apurado, this table has no till or operator column, because one row stands for the
  // tills of the company together. Details by operator have to be read from apurado.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Data", "date");
  // The period selects the operators' closings that are summed up here. As datetimes, the limits
  // can span several shifts and pass midnight.
  DefineCampo("inicioturno", "datetime");
  DefineCampo("fimturno", "datetime");
  DefineCampo("Abertura", "datetime");
  DefineCampo("Supervisao", "datetime");
  DefineCampo("OperadorSupervisor", "varchar", "40");
  DefineCampo("SaldoSistema", "double", "16,4");
  DefineCampo("SaldoOperadora", "double", "16,4");
  // Stored totals: a later change to one of the operators' closings does not reach this row by
  // itself, so the consolidated figures must be written again.
  DefineCampo("DiferencaValor", "double", "16,4");
  DefineCampo("ApuradoValor", "double", "16,4");
  DefineCampo("DiferencaQtde", "int");
  DefineCampo("Observacao", "blob");
  CriaArquivoSql("rede", "apuradomae", Conexao);
}

// apuradomaedet: one form of payment of a consolidated closing, found by its Datahora, with the same quantities, values
// and differences as apuradodet.
void TGenericoDb::CriaApuradoMaeDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Data", "date");
  // This is the link to the consolidated closing, as no column holds the Recno of apuradomae. The
  // lines of one closing need the value by which they are searched, together with the company,
  // since two companies may close at the same moment.
  DefineCampo("Datahora", "datetime");
  // As wide as in apuradodet, so the name of a form of payment passes from the operators' lines to
  // this one uncut and can be used for grouping.
  DefineCampo("FormaPagamento", "varchar", "40");
  DefineCampo("QtdeSistema", "int");
  DefineCampo("QtdeOperadora", "int");
  DefineCampo("QtdeDiferenca", "int");
  DefineCampo("ValorSistema", "double", "16,4");
  DefineCampo("ValorOperadora", "double", "16,4");
  DefineCampo("ValorDiferenca", "double", "16,4");
  CriaArquivoSql("rede", "apuradomaedet", Conexao);
}

// transito: one sale prepared at the counter and sent to the till ("deseja enviar estes itens para o Caixa ?").
void TGenericoDb::CriaTransito(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("TipoPreco", "varchar", "20");
  DefineCampo("Data", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Origem", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  // Only payments two to four have numbered columns for form and date, while the amounts run from
  // Pagamento1 to Pagamento4. A loop over the numbers 1 to 4 therefore fits the amounts but would
  // ask for a Forma1 and a Data1 that do not exist.
  DefineCampo("Forma2", "varchar", "30");
  DefineCampo("Forma3", "varchar", "30");
  DefineCampo("Forma4", "varchar", "30");
  DefineCampo("Pagamento1", "double", "16,4");
  DefineCampo("Pagamento2", "double", "16,4");
  DefineCampo("Pagamento3", "double", "16,4");
  DefineCampo("Pagamento4", "double", "16,4");
  DefineCampo("Data2", "date");
  DefineCampo("Data3", "date");
  DefineCampo("Data4", "date");
  DefineCampo("Q2", "int");
  DefineCampo("Q3", "int");
  DefineCampo("Q4", "int");
  DefineCampo("Banco", "varchar", "15");
  DefineCampo("Agencia", "varchar", "15");
  // As an int it drops leading zeros: cheque 000123 is read back as 123. The card number that
  // follows is text, since sixteen digits exceed the int limit of 2,147,483,647.
  DefineCampo("NumeroCheque", "int");
  DefineCampo("NumeroCartao", "varchar", "30");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Observacoes", "varchar", "80");
  DefineCampo("TipoVenda", "varchar", "20");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("FormaPagamento", "blob");
  DefineCampo("P1", "int");
  DefineCampo("P2", "int");
  DefineCampo("P3", "int");
  DefineCampo("P4", "int");
  DefineCampo("P5", "int");
  DefineCampo("P6", "int");
  DefineCampo("P7", "int");
  DefineCampo("P8", "int");
  DefineCampo("P9", "int");
  DefineCampo("P10", "int");
  DefineCampo("CupomFiscal", "varchar", "10");
  CriaArquivoSql("rede", "transito", Conexao);
}

// tipoimp: one print type of production orders ("Tipo de Impressão").
void TGenericoDb::CriaTipoImp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Tipo", "varchar", "30");
  DefineCampo("Financeiro", "varchar", "1");
  DefineCampo("DiasEntrega", "int");
  DefineCampo("Observacao", "blob");
  CriaArquivoSql("rede", "tipoimp", Conexao);
  IndexaSql("rede", "tipoimp", "Tipo", "Tipo", Conexao);
  // The default types are written through the connection to "rede", the database named when the
  // table and its index were created above.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Each inner list gives its values in the order of the column list, so {"Silk", "N", "0"} sets
  // Tipo to Silk, Financeiro to N and DiasEntrega to 0. The values are passed as text even for the
  // int column. Observacao is not listed and gets no value from the seed.
  if (Vazia("tipoimp", "Tipo", BancoRede))
    Semeia(BancoRede, "tipoimp", "Tipo,Financeiro,DiasEntrega",
           {{"Administração", "S", "0"},
            {"Cliente", "S", "0"},
            {"Criação", "N", "0"},
            {"Embalagem", "N", "0"},
            {"Revelação", "N", "0"},
            {"Silk", "N", "0"}});
}

// Selecao: one candidate of a recruitment selection.
void TGenericoDb::CriaSelecao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Foto", "longblob");
  DefineCampo("DataCadastro", "date");
  DefineCampo("EmpresaAtual", "varchar", "40");
  DefineCampo("Situacao", "varchar", "25");
  DefineCampo("Origem", "varchar", "15");
  // The columns of this wide table are grouped by prefix: address and contact (End), documents
  // (Doc), education (Formacao), personal data (Pessoal), schooling and languages (Escola) and
  // past jobs (Habilidade). Keep to the prefix when adding a column.
  DefineCampo("EndResEndereco", "varchar", "60");
  DefineCampo("EndResCep", "varchar", "10");
  DefineCampo("EndResNumero", "varchar", "10");
  DefineCampo("EndResComplemento", "varchar", "40");
  DefineCampo("EndResBairro", "varchar", "40");
  DefineCampo("EndResCidade", "varchar", "40");
  DefineCampo("EndEmail", "varchar", "100");
  DefineCampo("EndHomePage", "varchar", "40");
  DefineCampo("EndResUF", "varchar", "2");
  DefineCampo("EndResReferencia", "varchar", "40");
  DefineCampo("EndResFoneComercial", "varchar", "30");
  DefineCampo("EndResFoneResidencial", "varchar", "30");
  DefineCampo("EndResFoneCelular", "varchar", "30");
  DefineCampo("EndResCasaPropria", "varchar", "30");
  // Document numbers are text because leading zeros and punctuation must survive. A CPF has 11
  // digits and takes 14 characters with its dots and dash, which fits into 20.
  DefineCampo("DocCpf", "varchar", "20");
  DefineCampo("DocPis", "varchar", "20");
  DefineCampo("DocTituloEleitor", "varchar", "20");
  DefineCampo("DocTituloZona", "varchar", "10");
  DefineCampo("DocTituloSecao", "varchar", "10");
  DefineCampo("DocRgNumero", "varchar", "20");
  DefineCampo("DocRgUF", "varchar", "20");
  DefineCampo("DocCTPSSerie", "varchar", "20");
  DefineCampo("DocCTPSNumero", "varchar", "20");
  DefineCampo("DocHabilitacaoCategoria", "varchar", "25");
  DefineCampo("DocHabilitacaoNumero", "varchar", "25");
  DefineCampo("DocHabilitacaoVencimento", "date");
  DefineCampo("DocReservistaNumero", "varchar", "25");
  DefineCampo("DocReservistaCategoria", "varchar", "25");
  // Courses are kept in three fixed slots of name and year, not in a table of their own. A fourth
  // course needs two new columns here and in the code that reads them.
  DefineCampo("FormacaoCurso1", "varchar", "30");
  DefineCampo("FormacaoFormaturaAno1", "int");
  DefineCampo("FormacaoCurso2", "varchar", "30");
  DefineCampo("FormacaoFormaturaAno2", "int");
  DefineCampo("FormacaoCurso3", "varchar", "30");
  DefineCampo("FormacaoFormaturaAno3", "int");
  DefineCampo("PessoalSexo", "varchar", "1");
  DefineCampo("PessoalEstadoCivil", "varchar", "25");
  DefineCampo("PessoalNomeConjuge", "varchar", "60");
  DefineCampo("PessoalPai", "varchar", "60");
  // The age is not stored. It has to be worked out from this date, which stays right as time
  // passes.
  DefineCampo("PessoalNascimento", "date");
  DefineCampo("PessoalMae", "varchar", "60");
  DefineCampo("PessoalNaturalidade", "varchar", "30");
  DefineCampo("PessoalNacionalidade", "varchar", "30");
  DefineCampo("PessoalPeso", "double", "16,4");
  DefineCampo("PessoalAltura", "double", "16,4");
  DefineCampo("PessoalCabeca", "double", "16,4");
  // Clothing sizes are numeric in this group, so a letter size such as M does not fit.
  // PessoalConjunto is text and could take one.
  DefineCampo("PessoalCamisa", "double", "16,4");
  DefineCampo("PessoalCalca", "double", "16,4");
  DefineCampo("PessoalSapato", "double", "16,4");
  DefineCampo("PessoalConjunto", "varchar", "20");
  DefineCampo("PessoalSalarioPretendido", "double", "16,4");
  DefineCampo("PessoalSalarioAceitavel", "double", "16,4");
  DefineCampo("PessoalCargo", "varchar", "30");
  DefineCampo("PessoalFumante", "char", "1");
  DefineCampo("PessoalAprendiz", "char", "1");
  DefineCampo("PessoalSindicalizado", "char", "1");
  DefineCampo("PessoalDeficiente", "char", "1");
  DefineCampo("PessoalAparencia", "varchar", "20");
  DefineCampo("PessoalRaca", "varchar", "20");
  // The number of children and their names are independent columns, the names being one single
  // text. Nothing in the table keeps them in step, so write both when one changes.
  DefineCampo("PessoalFilhosQtde", "int");
  DefineCampo("PessoalFilhosNomes", "blob");
  DefineCampo("EscolaGrauInstrucao", "varchar", "25");
  DefineCampo("EscolaLe", "char", "1");
  DefineCampo("EscolaEscreve", "char", "1");
  // Five slots of four columns each, the language and the flags for reading, writing and speaking
  // it: 5 x 4 = 20 columns. A search for one language has to look into all five slots.
  DefineCampo("EscolaIdioma1", "varchar", "20");
  DefineCampo("EscolaIdioma1Le", "char", "1");
  DefineCampo("EscolaIdioma1Escreve", "char", "1");
  DefineCampo("EscolaIdioma1Fala", "char", "1");
  DefineCampo("EscolaIdioma2", "varchar", "20");
  DefineCampo("EscolaIdioma2Le", "char", "1");
  DefineCampo("EscolaIdioma2Escreve", "char", "1");
  DefineCampo("EscolaIdioma2Fala", "char", "1");
  DefineCampo("EscolaIdioma3", "varchar", "20");
  DefineCampo("EscolaIdioma3Le", "char", "1");
  DefineCampo("EscolaIdioma3Escreve", "char", "1");
  DefineCampo("EscolaIdioma3Fala", "char", "1");
  DefineCampo("EscolaIdioma4", "varchar", "20");
  DefineCampo("EscolaIdioma4Le", "char", "1");
  DefineCampo("EscolaIdioma4Escreve", "char", "1");
  DefineCampo("EscolaIdioma4Fala", "char", "1");
  DefineCampo("EscolaIdioma5", "varchar", "20");
  DefineCampo("EscolaIdioma5Le", "char", "1");
  DefineCampo("EscolaIdioma5Escreve", "char", "1");
  DefineCampo("EscolaIdioma5Fala", "char", "1");
  // Five slots of job, start and end. The length of a job is the span between the two dates: from
  // 1 March to 1 September of one year is six months. An end date may be missing, so test for null
  // before subtracting.
  DefineCampo("HabilidadeCargo1", "varchar", "30");
  DefineCampo("HabilidadeTempo1Inicio", "date");
  DefineCampo("HabilidadeTempo1Fim", "date");
  DefineCampo("HabilidadeCargo2", "varchar", "30");
  DefineCampo("HabilidadeTempo2Inicio", "date");
  DefineCampo("HabilidadeTempo2Fim", "date");
  DefineCampo("HabilidadeCargo3", "varchar", "30");
  DefineCampo("HabilidadeTempo3Inicio", "date");
  DefineCampo("HabilidadeTempo3Fim", "date");
  DefineCampo("HabilidadeCargo4", "varchar", "30");
  DefineCampo("HabilidadeTempo4Inicio", "date");
  DefineCampo("HabilidadeTempo4Fim", "date");
  DefineCampo("HabilidadeCargo5", "varchar", "30");
  DefineCampo("HabilidadeTempo5Inicio", "date");
  DefineCampo("HabilidadeTempo5Fim", "date");
  DefineCampo("ExperienciaDescritiva", "blob");
  // The table name is all lower case. On a MySQL server that distinguishes case in table names, a
  // query for Selecao would not find it.
  CriaArquivoSql("rede", "selecao", Conexao);
}

// civil: one marital status ("Tabela de Estado Civil").
void TGenericoDb::CriaCivil(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The width of 25 equals that of PessoalEstadoCivil in selecao, so a status chosen from this
  // list fits there.
  DefineCampo("Descricao", "varchar", "25");
  CriaArquivoSql("rede", "civil", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The check names the column as descricao and the definition as Descricao. That works because
  // SQL ignores case in column names. The five statuses go in only while the table is empty, so a
  // list adapted by the user stays as it is.
  if (Vazia("civil", "descricao", BancoRede))
    Semeia(BancoRede, "civil", "Descricao", {{"CASADO"}, {"SOLTEIRO"}, {"DESQUITADO"}, {"VIUVO"}, {"OUTROS"}});
}

// ciente: one referral medium, how a customer heard of the company ("Mídia de indicação"), with its own key
// id_MidiaIndicacao (equal to recno after the check) and Ativo.
void TGenericoDb::CriaCiente(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // A separate column from Recno, so a medium may carry a key that differs from its row number.
  // Rows without a key receive one at the end of this routine.
  DefineCampo("id_MidiaIndicacao", "int");
  DefineCampo("Descricao", "varchar", "20");
  DefineCampo("Ativo", "varchar", "1");
  CriaArquivoSql("rede", "ciente", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The seed sets just the description. The key of the seven new rows stays unset until the update
  // that follows, which is why the seed has to run first.
  if (Vazia("ciente", "Descricao", BancoRede))
    Semeia(BancoRede, "ciente", "descricao",
           {{"JORNAL"}, {"OUTDOOR"}, {"REVISTA"}, {"AMIGO"}, {"BUSDOOR"}, {"FOLDER"}, {"CONGRESSO"}});
  // Runs on every call and not just after seeding, so it also reaches rows added later without a
  // key. A row with recno 3 and a null or zero key gets 3, while a row whose key is already 9
  // keeps 9. Repeating it changes nothing more.
  SqlRepete("update ciente set id_MidiaIndicacao=recno where id_MidiaIndicacao=0 or id_MidiaIndicacao is null",
            BancoRede);
}

// migratxt: the field maps of the text-file imports, one text each for products (Estoque), customers (Cliente) and
// suppliers (fornecedor).
void TGenericoDb::CriaMigraTxt(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Blobs, because a field map grows with the number of imported fields and a varchar would limit
  // it. Each kind of import has its own column, so a new kind needs a new column.
  DefineCampo("Estoque", "blob");
  DefineCampo("Cliente", "blob");
  DefineCampo("fornecedor", "blob");
  CriaArquivoSql("rede", "migratxt", Conexao);
}

// nfimp: one printed invoice number (Numero).
void TGenericoDb::CriaNFImp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Text, so an invoice number keeps its leading zeros. "000045" and "45" are different values
  // here, and a search must use the form that was stored.
  DefineCampo("Numero", "varchar", "30");
  CriaArquivoSql("rede", "nfimp", Conexao);
  IndexaSql("rede", "nfimp", "Numero", "Numero", Conexao);
}
