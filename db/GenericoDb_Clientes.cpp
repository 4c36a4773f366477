// Table routines. Customers and the relationship with them.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"

using namespace kvschema;

// The starting customer belongs to the database's first company: the customer
// register lists the customers of the companies ticked, and a company's rename
// carries it along. Run by the checks of both tables, whichever comes first on
// a new database; one seeded earlier without a company gets it at the next check.
void TGenericoDb::EmpresaDoClienteExemplo(TZConnection* BancoRede) {
  // The two table checks may come in either order, so on a new database one of these columns can
  // still be missing. The statement below reads empresa and writes cliente, and would fail and be
  // logged; leaving here lets the check of the second table do the work.
  if (!TemColuna(BancoRede, "empresa", "descricao") || !TemColuna(BancoRede, "cliente", "empresa")) return;
  // "limit 0,1" skips no row and takes one, so with companies of recno 3 and 5 the customer gets
  // the descricao of 3. With no company the inner select would give null, and the final "exists"
  // then keeps the row from being written. Both names must match and empresa must be blank, so a
  // customer who already has a company keeps it and running this again changes nothing.
  Sql("update cliente set empresa=(select descricao from empresa order by recno limit 0,1) where fantasia=" +
          Aspas(ClienteExemplo) +
          " and nome='Tarcelo Vintano' and (empresa is null or empresa='') and exists (select recno from empresa)",
      BancoRede);
}

// Cliente: one customer, a person or a company, known to the rest of the system by its trade name Fantasia (documents,
// tickets, contacts and loyalty rows store that name) and by its own key id_Cliente, with residential, commercial
// and collection addresses.
void TGenericoDb::CriaCliente(QObject*, TZConnection* Conexao) {
  // The calls from here on only gather columns; CriaArquivoSql at their end names the table that
  // takes them. Another table's routine must not be called in between, or the two lists would mix.
  DefineCampo("Recno", "int");
  DefineCampo("Atualizado", "datetime");
  DefineCampo("ativo", "varchar", "1");
  // A number apart from Recno. The seeded row is inserted without it and gets it from
  // NumeraCodigosVazios further down.
  DefineCampo("id_Cliente", "int");
  DefineCampo("tiposoftware", "int");
  DefineCampo("CertificadoRenovado", "date");
  DefineCampo("CertificadoTipo", "varchar", "2");
  DefineCampo("id_Convenio", "int");
  // Contacts, contracts, loyalty rows and till movements keep a copy of this text in columns of
  // the same 60 characters. Widening it means widening those too, or a long name would fit here
  // and not there.
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Nome", "varchar", "60");
  // Holds the company's descricao as text and not a key, as EmpresaDoClienteExemplo shows, so
  // renaming a company has to change these rows too.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Apelido", "varchar", "20");
  // As wide as Tipo of tipocli, which supplies the values; the longest one seeded there,
  // "POTENCIAL", takes 9 of the 10 characters.
  DefineCampo("TipoCli", "varchar", "10");
  DefineCampo("Historico", "blob");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("identificaestrangeiro", "varchar", "20");
  // Fits a CPF with its punctuation: 11 digits, two dots and a hyphen make 14 characters.
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("Nascimento", "date");
  DefineCampo("Aniversario", "varchar", "5");
  // A punctuated CNPJ takes 18 characters (14 digits and 4 signs), so two are left over.
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("Vencimento", "tinyint", "0");
  DefineCampo("Id_vendedor", "int");
  DefineCampo("vendedorArquivo", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("VendedorAdicional", "blob");
  // CriaAtividad copies the distinct values of this column into atividad, whose column has the
  // same 20 characters; keep the two widths equal.
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("FoneResidencial", "varchar", "40");
  // Ends up as digits alone: the last steps of this routine rewrite it, as they do CelularCob. A
  // search must therefore compare digits, without brackets or hyphens.
  DefineCampo("Celular", "varchar", "30");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Zona", "varchar", "20");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Numero", "varchar", "10");
  DefineCampo("Referencia", "varchar", "50");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("EnderecoComercial", "varchar", "60");
  DefineCampo("ComplementoComercial", "varchar", "50");
  DefineCampo("BairroComercial", "varchar", "30");
  DefineCampo("CEPComercial", "varchar", "12");
  DefineCampo("CidadeComercial", "varchar", "30");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("EnderecoCob", "varchar", "60");
  DefineCampo("FoneCobranca", "varchar", "40");
  DefineCampo("ComplementoCobranca", "varchar", "50");
  DefineCampo("BairroCob", "varchar", "30");
  DefineCampo("CidadeCob", "varchar", "30");
  DefineCampo("CEPCob", "varchar", "12");
  DefineCampo("UFCob", "varchar", "2");
  DefineCampo("CelularCob", "varchar", "30");
  // A separate column from EnderecoCob, which holds 60 characters against 20 here. The names
  // differ only in their ending, so a statement must spell the one it means in full.
  DefineCampo("EnderecoCobrar", "varchar", "20");
  DefineCampo("Ciente", "varchar", "20");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("ClienteDesde", "date");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  // "5,2" means five digits in all, two of them decimals, so the largest value is 999.99.
  DefineCampo("Juros", "double", "5,2");
  DefineCampo("Multa", "double", "5,2");
  DefineCampo("DiasPagar1", "smallint", "0");
  DefineCampo("DiasPagar2", "smallint", "0");
  DefineCampo("DiasPagar3", "smallint", "0");
  DefineCampo("DiasPagar4", "smallint", "0");
  DefineCampo("DiasPagar5", "smallint", "0");
  DefineCampo("DiasPagar6", "smallint", "0");
  DefineCampo("DiasPagar7", "smallint", "0");
  DefineCampo("VendaProibida", "char", "1");
  // Matches the referrer's name in indica, also 60 characters, and holds no id_indica; a referrer
  // renamed there is no longer found through this text.
  DefineCampo("Indicacao", "char", "60");
  DefineCampo("PlanoSaude", "varchar", "20");
  DefineCampo("CarteiraPlano", "varchar", "20");
  DefineCampo("CarteiraValidade", "date");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("Sexo", "varchar", "1");
  // A longblob because a plain blob ends at 65,535 bytes, which a photograph easily passes.
  DefineCampo("Foto", "longblob");
  DefineCampo("Assinatura", "longblob");
  DefineCampo("historicocomercial", "longblob");
  // Ten digits with two decimals: amounts up to 99,999,999.99.
  DefineCampo("LimiteCredito", "double", "10,2");
  DefineCampo("LimiteDisponivel", "double", "10,2");
  DefineCampo("Profissao", "varchar", "20");
  DefineCampo("SalarioBruto", "double", "10,2");
  DefineCampo("SalarioLiquido", "double", "10,2");
  DefineCampo("EmpresaTrabalho", "varchar", "60");
  DefineCampo("DataAdmissao", "date");
  DefineCampo("Conta", "varchar", "15");
  DefineCampo("Agencia", "varchar", "15");
  DefineCampo("Contribuinte", "char", "1");
  DefineCampo("TabelaPreco", "int");
  DefineCampo("facebook", "varchar", "60");
  DefineCampo("twitter", "varchar", "60");
  DefineCampo("whatsapp", "varchar", "20");
  DefineCampo("Pai", "varchar", "60");
  DefineCampo("Mae", "varchar", "60");
  DefineCampo("Credito", "double", "10,2");
  DefineCampo("Preco", "varchar", "1");
  DefineCampo("DiasBloqueio", "int");
  DefineCampo("DiasJuros", "int");
  DefineCampo("Civil", "varchar", "25");
  DefineCampo("Codigo", "varchar", "10");
  DefineCampo("Matriz", "varchar", "60");
  DefineCampo("digital", "blob");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Email1", "varchar", "100");
  DefineCampo("Email1Confirmadoquem", "varchar", "40");
  DefineCampo("Email1Confirmadoquando", "datetime");
  DefineCampo("Email1Pergunta1", "varchar", "200");
  DefineCampo("Email1Pergunta2", "varchar", "200");
  DefineCampo("Email1Pergunta3", "varchar", "200");
  DefineCampo("Email1Resposta1", "varchar", "50");
  DefineCampo("Email1Resposta2", "varchar", "50");
  DefineCampo("Email1Resposta3", "varchar", "50");
  DefineCampo("suframa", "varchar", "12");
  // Text, though the clean-up below compares it with a number.
  DefineCampo("codigoparticipante", "varchar", "60");
  DefineCampo("md5", "varchar", "255");
  DefineCampo("Precohora", "double", "10,2");
  DefineCampo("id_lojakelvor", "int");
  DefineCampo("ativo_lojakelvor", "boolean");
  // From here the table has its full set of columns. The indexes and updates below name some of
  // them and would fail on an older table if they ran first.
  CriaArquivoSql("rede", "cliente", Conexao);
  // The third argument is the name of the index and the fourth its column. Other tables refer to a
  // customer by Fantasia, so finding the customer of a document goes through this index.
  IndexaSql("rede", "cliente", "clientefantasia", "Fantasia", Conexao);
  IndexaSql("rede", "cliente", "clienteemail", "email", Conexao);
  IndexaSql("rede", "cliente", "id_cliente", "id_cliente", Conexao);
  // Conexao may come without a connection, in which case this gives Rede. The probes and updates
  // below use the resolved connection, while the structure calls above take Conexao as it came.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Vazia is true only for a table that exists and holds no row, so a failed creation does not
  // lead to an insert. The row goes in without empresa and id_cliente, which the next two steps
  // supply. Its rating 'BOM' is among those CriaTipoCli seeds.
  if (Vazia("cliente", "recno", BancoRede))
    Sql("insert into cliente (fantasia,nome,ativo,tipocli,cidade,id_pais,pais,uf,estado) VALUES (" +
            Aspas(ClienteExemplo) + ",'Tarcelo Vintano','S','BOM','SALVADOR',1,'BRASIL','BA','BAHIA')",
        BancoRede);
  // Stands outside the condition above because a row seeded at an earlier check, before there was
  // a company, still needs one.
  EmpresaDoClienteExemplo(BancoRede);
  // Rows inserted without a number take one from the register's counter, as new ones do.
  NumeraCodigosVazios(BancoRede, "cliente", "id_cliente");
  // Rows from before the column, or saved blank, count as active. An explicit value such as 'N' is
  // neither blank nor null and stays.
  Sql("update cliente set ativo='S' where ativo='' or ativo is null", BancoRede);
  // The server reads the text as a number for this comparison: '0' and '-1' become null, '15'
  // stays. Null compares as neither true nor false, so rows already null are left alone.
  // Afterwards null is the one mark of a customer without a code.
  Sql("update cliente set codigoparticipante=null where codigoparticipante<=0", BancoRede);
  // Uses the server's clock, so workstations with different clocks give comparable stamps. Rows
  // already stamped keep their time.
  Sql("update cliente set atualizado=now() where atualizado is null", BancoRede);
  // Rows still without the stamp make the whole check run once more; never more
  // than once, so a stamp that cannot be written does not keep it going.
  if (!RepetindoCliente_ && TemLinha(BancoRede, "select recno from cliente where atualizado is null limit 0,1")) {
    // Set before the call below, because the inner run tests it. Suppose one row is still
    // unstamped: the outer run enters here, the inner run repeats all the steps, finds the flag
    // set, skips this block even if the row is still unstamped, and goes on to the mobile numbers.
    // Without the flag a row that cannot be stamped would make the routine call itself without
    // end.
    RepetindoCliente_ = true;
    CriaCliente();
    // Cleared so that a later check on the same object may repeat once again.
    RepetindoCliente_ = false;
    // The inner run has already done the mobile numbers, so the outer one stops here instead of
    // reading the table for them a second time.
    return;
  }
  // "(11) 90000-0000" is stored back as "11900000000". Later checks find such a number already
  // clean and have nothing to write. Only the two mobile columns are treated; the other telephones
  // keep their punctuation.
  SoNumerosCelular(BancoRede, "cliente", "celular");
  SoNumerosCelular(BancoRede, "cliente", "celularcob");
}

// tipocli: one customer rating, the values that TipoCli of cliente and of clipot take.
void TGenericoDb::CriaTipoCli(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Customers store this text itself, so changing a rating here leaves the customers that carry
  // the old word as they are. Keep it within the width of TipoCli in cliente.
  DefineCampo("Tipo", "varchar", "10");
  CriaArquivoSql("rede", "tipocli", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Each inner list is one row with its single value. Because only an empty table is seeded, a
  // rating deleted by the user stays deleted; once all are deleted, the nine come back at the next
  // check.
  if (Vazia("tipocli", "recno", BancoRede))
    Semeia(
        BancoRede, "tipocli", "Tipo",
        {{"ATRASA"}, {"BOM"}, {"DEVEDOR"}, {"INTERNET"}, {"OFICIAL"}, {"OTIMO"}, {"POTENCIAL"}, {"REGULAR"}, {"RUIM"}});
}

// indica: one referrer (a person or firm that brings customers) with its own key id_indica, its commission rate,
// phones, e-mail, birthday, the account its commission is paid into and Ativo; customers name it in Indicacao.
void TGenericoDb::CriaIndica(QObject*, TZConnection* Conexao) {
  // Unlike the ratings, this table gets no starting rows; the two updates at the end only complete
  // rows that exist.
  DefineCampo("Recno", "int");
  DefineCampo("id_indica", "int");
  // The text that customers repeat in their own Indicacao, hence the index on it below.
  DefineCampo("Indicacao", "varchar", "60");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("Celular", "varchar", "40");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Aniversario", "varchar", "5");
  DefineCampo("ContaDeposito", "varchar", "50");
  DefineCampo("Ativo", "varchar", "1");
  CriaArquivoSql("rede", "indica", Conexao);
  IndexaSql("rede", "indica", "Indicacao", "Indicacao", Conexao);
  // Serves searches by the key, while the index above serves those that start from a customer's
  // text.
  IndexaSql("rede", "indica", "id_indica", "id_indica", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The key is copied from recno: row 7 gets 7. It does not come from a counter, as the number of
  // a customer does. Only null is filled, so a key already given stays, and running this again
  // changes nothing. The last argument shows a failure to the user besides logging it.
  Sql("update indica set id_indica=recno where id_indica is null", BancoRede, true);
  // Takes null alone as "not set"; a blank Ativo stays blank here, whereas CriaCliente turns both
  // into 'S'.
  Sql("update indica set ativo='S' where ativo is null", BancoRede, true);
}

// atividad: one line of business, the list that the Atividade columns of cliente and clipot and the supplier register
// offer.
void TGenericoDb::CriaAtividad(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Atividade", "varchar", "20");
  // The table must exist before the insert below, which both reads and writes it. If cliente is
  // not there yet, Sql logs the failure and the routine goes on, and a later check adds the
  // values. With customers in COMERCIO, COMERCIO and SAUDE and a list that already has SAUDE, one
  // row goes in: "distinct" merges the repeated value and "not exists" drops the known one.
  CriaArquivoSql("rede", "atividad", Conexao);
  // Every line of business the customers use enters the list once.
  Sql("insert into atividad (Atividade) select distinct c.atividade from cliente c where c.atividade<>'' and "
      "c.atividade is not null and not exists (select 1 from atividad a where a.atividade=c.atividade)",
      ConexaoRede(Conexao));
  // Runs after the insert, so it meets the list with the customers' own lines of business already
  // in it.
  PreencheAtividadeVazia(ConexaoRede(Conexao));
}

// cliapoio: one name used as the counterpart of an internal document that has no real customer (a transfer between
// accounts, an output of raw material).
void TGenericoDb::CriaCliapoio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The same width as the customer's Fantasia, so a document can hold either name in the same
  // column.
  DefineCampo("Fantasia", "varchar", "60");
  CriaArquivoSql("rede", "cliapoio", Conexao);
  IndexaSql("rede", "cliapoio", "cliapoiofantasia", "Fantasia", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The two names go in only while the table is empty. Names the user adds are kept, and one
  // seeded name deleted alone does not return.
  if (Vazia("cliapoio", "recno", BancoRede))
    Semeia(BancoRede, "cliapoio", "Fantasia", {{"Transferência entre contas"}, {"Saida Matéria Prima"}});
}

// contat: one contact person of a customer, found by the customer's Fantasia: department, job title, name, birthday,
// phone, e-mail, address and the moment of inclusion.
void TGenericoDb::CriaContat(QObject*, TZConnection* Conexao) {
  // The list is shared with clipotcontato and revendacontato, so a column meant for this table
  // alone belongs after this call and before CriaArquivoSql. A contact is tied to its customer by
  // the text in Fantasia; renaming the customer must carry these rows along.
  CamposContat();
  CriaArquivoSql("rede", "contat", Conexao);
}

// amigos: one person of the friends address book.
void TGenericoDb::CriaAmigos(QObject*, TZConnection* Conexao) {
  // Stands alone: no column leads to a customer, and the table starts empty.
  DefineCampo("Recno", "int");
  DefineCampo("Nome", "varchar", "40");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("FoneResidencial", "varchar", "40");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Uf", "varchar", "2");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("Nascimento", "date");
  CriaArquivoSql("rede", "amigos", Conexao);
  // For searching the book by name, its only index here.
  IndexaSql("rede", "amigos", "nome", "Nome", Conexao);
}

// clipot: one person or firm with much of the data of a cliente row, and in addition the moment of
// inclusion, a situation and what is known of a competitor's offer. The column list is separate
// from CriaCliente's, so a field wanted in both must be added in both, with equal name and width
// if rows are to be copied between them. The routine builds the table and two indexes; it seeds
// nothing and completes no values.
void TGenericoDb::CriaCliPot(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Nothing here fills this number, whereas CriaCliente numbers its own rows; code that reads it
  // must expect null.
  DefineCampo("id_cliente", "int");
  DefineCampo("Inclusao", "datetime");
  // A moment in time here, whereas Contato in the shared contact list is the person's name as
  // text. The two must not be copied into each other.
  DefineCampo("Contato", "datetime");
  // Twice as wide as in cliente and tipocli: a value of more than 10 characters fits here but not
  // there.
  DefineCampo("TipoCli", "varchar", "20");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Apelido", "varchar", "20");
  DefineCampo("FoneComercial", "varchar", "40");
  DefineCampo("FoneCobranca", "varchar", "40");
  DefineCampo("FoneResidencial", "varchar", "40");
  DefineCampo("Celular", "varchar", "30");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("Nascimento", "date");
  DefineCampo("Aniversario", "varchar", "5");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("Indicacao", "varchar", "60");
  DefineCampo("Id_vendedor", "int");
  DefineCampo("vendedorArquivo", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Numero", "varchar", "10");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Cep", "varchar", "12");
  DefineCampo("id_pais", "int");
  DefineCampo("Pais", "varchar", "30");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("PlanoSaude", "varchar", "20");
  // A plain blob, limited to 65,535 bytes, as in cliente; the signature and photograph below use
  // longblob for their size.
  DefineCampo("Historico", "blob");
  DefineCampo("LimiteCredito", "double", "10,2");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  DefineCampo("Referencia", "varchar", "50");
  DefineCampo("Assinatura", "longblob");
  DefineCampo("Foto", "longblob");
  DefineCampo("EnderecoComercial", "varchar", "60");
  DefineCampo("ComplementoComercial", "varchar", "50");
  DefineCampo("BairroComercial", "varchar", "30");
  DefineCampo("CEPComercial", "varchar", "12");
  DefineCampo("CidadeComercial", "varchar", "30");
  DefineCampo("ClienteDesde", "date");
  DefineCampo("Credito", "double", "10,2");
  DefineCampo("Preco", "varchar", "1");
  DefineCampo("DiasBloqueio", "int");
  DefineCampo("DiasJuros", "int");
  DefineCampo("Vencimento", "tinyint", "0");
  DefineCampo("Juros", "double", "5,2");
  DefineCampo("Multa", "double", "5,2");
  DefineCampo("Codigo", "varchar", "10");
  DefineCampo("Ciente", "varchar", "20");
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("facebook", "varchar", "60");
  DefineCampo("twitter", "varchar", "60");
  DefineCampo("whatsapp", "varchar", "20");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Email1", "varchar", "100");
  DefineCampo("Email1Confirmadoquem", "varchar", "40");
  DefineCampo("Email1Confirmadoquando", "datetime");
  DefineCampo("Email1Pergunta1", "varchar", "200");
  DefineCampo("Email1Pergunta2", "varchar", "200");
  DefineCampo("Email1Pergunta3", "varchar", "200");
  DefineCampo("Email1Resposta1", "varchar", "50");
  DefineCampo("Email1Resposta2", "varchar", "50");
  DefineCampo("Email1Resposta3", "varchar", "50");
  // The four Concorrente columns have no counterpart in cliente, so a copy by shared column names
  // leaves them behind.
  DefineCampo("Concorrenteservico", "varchar", "40");
  DefineCampo("Concorrentenome", "varchar", "40");
  DefineCampo("Concorrentevalor", "double", "10,2");
  DefineCampo("Concorrenteobs", "longblob");
  CriaArquivoSql("rede", "clipot", Conexao);
  // An index name has to be unique only within its table, so "Fantasia" can also name an index of
  // clientefidelidade.
  IndexaSql("rede", "clipot", "Fantasia", "Fantasia", Conexao);
  IndexaSql("rede", "clipot", "Nome", "Nome", Conexao);
}

// clipotcontato: one contact person of a clipot entry. It takes the same list as contat, so here
// too the link is the text in Fantasia and not a row number, and any change to that list changes
// this table as well.
void TGenericoDb::CriaCliPotContato(QObject*, TZConnection* Conexao) {
  CamposContat();
  CriaArquivoSql("rede", "clipotcontato", Conexao);
}

// clistdby: one person or firm in a shorter form of the clipot list, without the customer number,
// the pictures, the credit fields and the competitor's data. Its list is written out separately,
// so a change to clipot does not reach it. The routine only builds the table: no index, no
// starting rows and no completion of old values.
void TGenericoDb::CriaCliStdBy(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Inclusao", "datetime");
  DefineCampo("Contato", "datetime");
  DefineCampo("TipoCli", "varchar", "20");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Apelido", "varchar", "20");
  // The telephones have 30 characters here against 40 in cliente and clipot, so a field with two
  // long numbers that fits there may not fit here.
  DefineCampo("FoneComercial", "varchar", "30");
  DefineCampo("FoneResidencial", "varchar", "30");
  DefineCampo("Celular", "varchar", "30");
  DefineCampo("Identidade", "varchar", "20");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("Nascimento", "date");
  DefineCampo("Aniversario", "varchar", "5");
  DefineCampo("CGC", "varchar", "20");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("Fax", "varchar", "20");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  DefineCampo("Indicacao", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Cep", "varchar", "12");
  DefineCampo("Estado", "varchar", "40");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  // The free text is called Observacao here and Historico in cliente and clipot; copying by equal
  // column names would leave it out.
  DefineCampo("Observacao", "blob");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("Situacao", "varchar", "30");
  CriaArquivoSql("rede", "clistdby", Conexao);
}

// climkt: one entry of a marketing list of people and firms to be called.
void TGenericoDb::CriaCliMkt(QObject*, TZConnection* Conexao) {
  // Again a list of its own, with several names and widths that differ from the customer tables;
  // compare both lists before moving an entry from here to a customer.
  DefineCampo("Recno", "int");
  DefineCampo("Nome", "varchar", "60");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("Empresa", "varchar", "15");
  // The person's name. In clipot and clistdby the column Contato is a date and time, and here the
  // day of the call is in Ligacao.
  DefineCampo("ContatoNome", "varchar", "30");
  // Named Telefone... where the customer tables have Fone..., so SqlCopiaLinhas, which pairs
  // columns by name, would not carry these numbers unless told to.
  DefineCampo("TelefoneComercial", "varchar", "30");
  DefineCampo("TelefoneResidencial", "varchar", "30");
  DefineCampo("Celular", "varchar", "30");
  DefineCampo("Fax", "varchar", "30");
  DefineCampo("Email", "varchar", "100");
  DefineCampo("EmailConfirmadoquem", "varchar", "40");
  DefineCampo("EmailConfirmadoquando", "datetime");
  // Only 20 characters, while a referrer's name in indica may have 60; longer names do not fit.
  DefineCampo("Indicacao", "varchar", "20");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Logradouro", "varchar", "10");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Cep", "varchar", "12");
  DefineCampo("Estado", "varchar", "30");
  DefineCampo("UF", "varchar", "2");
  // A date without a time, so two calls on the same day cannot be told apart.
  DefineCampo("Ligacao", "date");
  DefineCampo("Observacao", "blob");
  DefineCampo("Extra1", "varchar", "20");
  DefineCampo("Extra2", "varchar", "20");
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("CGC", "varchar", "20");
  CriaArquivoSql("rede", "climkt", Conexao);
  IndexaSql("rede", "climkt", "climkt", "nome", Conexao);
}

// clicont: one service contract of a customer (id_cliente, Cliente = the customer's Fantasia) with its number, dates,
// monthly value and due day, plan values, status, seller and commission, and the customer's purchase and service
// totals.
void TGenericoDb::CriaCliCont(QObject*, TZConnection* Conexao) {
  // Most of the columns are figures kept ready in the row; this routine creates them but computes
  // none except DataPrimeiroContrato.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Key and name are both stored. The key survives a change of name, while Cliente is a copy that
  // has to be changed with the customer, since the index below searches by it.
  DefineCampo("id_cliente", "int");
  DefineCampo("Cliente", "varchar", "60");
  // Completed from Inicio at the end of this routine when left null.
  DefineCampo("DataPrimeiroContrato", "date");
  DefineCampo("Inicio", "date");
  DefineCampo("Termino", "date");
  DefineCampo("UltimaCompra", "date");
  // A day of the month and not a date, so a due date has to be built from it and the month in
  // question.
  DefineCampo("DiaVencimento", "int");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Tipo", "varchar", "60");
  // Text, so leading zeros survive: "0000123" uses all seven characters.
  DefineCampo("NumeroContrato", "varchar", "7");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("TipoSenha", "varchar", "40");
  DefineCampo("Status", "varchar", "20");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("DataCancelado", "date");
  // In spite of its prefix this is text of 50 characters, like the reason beside it; do not treat
  // it as an integer key.
  DefineCampo("id_motivocancelamento", "varchar", "50");
  DefineCampo("MotivoCancelamento", "varchar", "50");
  DefineCampo("UltimoContato", "date");
  DefineCampo("QuemContactou", "varchar", "40");
  DefineCampo("QtdeOficial", "int");
  DefineCampo("Versao", "varchar", "5");
  DefineCampo("VersaoDireito", "varchar", "5");
  DefineCampo("VersaoContrato", "varchar", "10");
  DefineCampo("VersaoAtual", "varchar", "5");
  DefineCampo("ContratoObservacao", "longblob");
  // A count kept as text of two characters, 99 at most. Sorted as text, "12" comes before "6", so
  // convert it before ordering or adding.
  DefineCampo("qtdemeses", "varchar", "2");
  DefineCampo("ValorOuro", "double", "16,4");
  DefineCampo("ValorPrata", "double", "16,4");
  DefineCampo("ValorBronze", "double", "16,4");
  DefineCampo("ValorDiamante", "double", "16,4");
  DefineCampo("PerdaContrato", "double", "16,4");
  DefineCampo("GraduacaoCliente", "int");
  DefineCampo("QtdeSalarioMinimo", "double", "16,4");
  DefineCampo("Familia", "varchar", "20");
  DefineCampo("Motivo", "blob");
  DefineCampo("Kit", "varchar", "10");
  DefineCampo("ImpressoraFiscal", "varchar", "1");
  // One character, where the other Versao columns hold version texts of 5 or 10.
  DefineCampo("VersaoHomologada", "varchar", "1");
  DefineCampo("TEF", "varchar", "1");
  DefineCampo("UltimoFinanceiro", "date");
  // The figures come in pairs: this one without a period in its name and the next with Ano for the
  // year. The positions below follow the same pattern, so code that refreshes one should refresh
  // its partner.
  DefineCampo("TotalFinanceiro", "double", "16,4");
  DefineCampo("TotalFinanceiroAno", "double", "16,4");
  DefineCampo("PosicaoFinanceira", "int");
  DefineCampo("PosicaoFinanceiraAno", "int");
  DefineCampo("UltimoAtendimento", "date");
  DefineCampo("QtdeAtendimentos", "int");
  DefineCampo("TotalAtendimentosAno", "int");
  DefineCampo("PosicaoAtendimento", "int");
  DefineCampo("PosicaoAtendimentoAno", "int");
  DefineCampo("QtdeAtendimentoPendente", "int");
  DefineCampo("QtdeIndicacoes", "int");
  DefineCampo("processado", "date");
  DefineCampo("DataSuporteGratis", "date");
  DefineCampo("DataSuporteImplantacao", "date");
  DefineCampo("ClienteDesde", "date");
  DefineCampo("DataAssinaturaContrato", "date");
  DefineCampo("DataAssinaturaContratoPrevisao", "date");
  DefineCampo("DataInstalacao", "date");
  DefineCampo("DataInstalacaoPrevisao", "date");
  DefineCampo("PrazoImplantacao", "date");
  DefineCampo("ImplantacaoObservacao", "longblob");
  // Limited to 65,535 bytes, while novoperfil below is a longblob; a long text from there may not
  // fit back here.
  DefineCampo("Perfil", "blob");
  DefineCampo("novoperfil", "longblob");
  DefineCampo("PerfilAtualizou", "date");
  DefineCampo("ContratoRevenda", "varchar", "1");
  DefineCampo("LinkContrato", "varchar", "100");
  DefineCampo("LinkAcordoP", "varchar", "100");
  DefineCampo("LinkAcordoR", "varchar", "100");
  DefineCampo("nfes", "varchar", "1");
  CriaArquivoSql("rede", "clicont", Conexao);
  // Finds a customer's contracts by name; the next index finds one contract by its number.
  IndexaSql("rede", "clicont", "clicont", "cliente", Conexao);
  IndexaSql("rede", "clicont", "numcont", "numerocontrato", Conexao);
  // Only null is filled, so when Inicio changes later the first date stays. A contract whose
  // Inicio is null too remains without it and is tried again at the next check. It needs the
  // connection resolved by ConexaoRede because Sql runs directly on what it is given.
  Sql("update clicont set DataPrimeiroContrato=inicio where DataPrimeiroContrato is null", ConexaoRede(Conexao));
}

// Clientefidelidade: one loyalty bonus of a customer (Fantasia).
void TGenericoDb::CriaClienteFidelidade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The customer is known here by name alone, with no id_cliente, so a rename must reach this
  // table too.
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Empresa", "varchar", "15");
  // Belongs to the granting of the bonus; Numeroutilizado below, of the same width, belongs to its
  // use.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("dataprocessado", "datetime");
  DefineCampo("valorBonus", "double", "10,2");
  // Statements must use this exact spelling with the double s. Changing it here would bring a
  // second column to existing tables, and the stored moments would stay in the old one.
  DefineCampo("dataconverssao", "datetime");
  // Kept beside valorBonus with the same precision, so the bonus itself need not be overwritten
  // when it is used.
  DefineCampo("valorutilizado", "double", "10,2");
  DefineCampo("Numeroutilizado", "varchar", "20");
  CriaArquivoSql("rede", "clientefidelidade", Conexao);
  IndexaSql("rede", "clientefidelidade", "Fantasia", "Fantasia", Conexao);
}

// posvenda: one after-sale follow-up of a sale (Numero, Maquina).
void TGenericoDb::CriaPosVenda(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The sale is identified together with Maquina; a search by Numero alone may meet sales of
  // several workstations.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("DataVenda", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("VendedorPosVenda", "varchar", "40");
  // Text here, as in the contact list, and not the date and time that clipot keeps under this
  // name.
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("Telefones", "varchar", "40");
  DefineCampo("DataPosVenda", "date");
  DefineCampo("DescricaoProblema", "varchar", "100");
  DefineCampo("Situacao", "varchar", "30");
  CriaArquivoSql("rede", "posvenda", Conexao);
}

// posvendahst: the history counterpart of posvenda: the same columns without the sale number and workstation.
void TGenericoDb::CriaPosVendaHst(QObject*, TZConnection* Conexao) {
  // Written out apart from the list of posvenda, unlike caixa and caixahst, which share one. A
  // column added there must be added here by hand, or it is lost when rows are moved. Without
  // Numero and Maquina, a row here can be tied to its sale only by customer, date and seller.
  DefineCampo("Recno", "int");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("DataVenda", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("VendedorPosVenda", "varchar", "40");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("Telefones", "varchar", "40");
  DefineCampo("DataPosVenda", "date");
  DefineCampo("DescricaoProblema", "varchar", "100");
  DefineCampo("Situacao", "varchar", "30");
  CriaArquivoSql("rede", "posvendahst", Conexao);
}

// pesquisaper: one satisfaction survey by name (nomepesquisa) with its creator, creation date and kind (tipo).
void TGenericoDb::CriaPesquisaPer(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_criador", "int");
  DefineCampo("DataCriacao", "date");
  // The survey's name, repeated in pesquisa with the same 60 characters; keep both widths equal.
  DefineCampo("nomepesquisa", "varchar", "60");
  DefineCampo("tipo", "varchar", "10");
  CriaArquivoSql("rede", "pesquisaper", Conexao);
  IndexaSql("rede", "pesquisaper", "nomepesquisa", "nomepesquisa", Conexao);
}

// pesquisaperdet: one question of a survey (id_pergunta holds the Recno of its pesquisaper row, the text is in
// pergunta).
void TGenericoDb::CriaPesquisaPerDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The name suggests a question, but the value points to the survey: the five questions of the
  // survey with Recno 12 are five rows that all hold 12 here. The index below gathers them.
  DefineCampo("id_pergunta", "int");
  DefineCampo("pergunta", "longblob");
  CriaArquivoSql("rede", "pesquisaperdet", Conexao);
  IndexaSql("rede", "pesquisaperdet", "id_pergunta", "id_pergunta", Conexao);
}

// pesquisa: one question of a survey put to a customer about a sale.
void TGenericoDb::CriaPesquisa(QObject*, TZConnection* Conexao) {
  // Holds its own copy of the survey's name, kind and question text, with no column pointing to
  // pesquisaper or pesquisaperdet. Editing a survey therefore does not alter the questions already
  // put to customers, and deleting it does not orphan them.
  DefineCampo("Recno", "int");
  DefineCampo("id_criador", "int");
  DefineCampo("id_executor", "int");
  DefineCampo("id_cliente", "int");
  DefineCampo("id_venda", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("documento", "varchar", "20");
  DefineCampo("nomepesquisa", "varchar", "60");
  DefineCampo("DataCriacao", "date");
  // Separate from DataCriacao, so a question can be created first and concluded on another day.
  DefineCampo("Dataconclusao", "date");
  DefineCampo("tipo", "varchar", "10");
  // Room for a single character; anything longer the customer says belongs in observacao.
  DefineCampo("resposta", "varchar", "1");
  DefineCampo("pergunta", "longblob");
  DefineCampo("observacao", "longblob");
  CriaArquivoSql("rede", "pesquisa", Conexao);
  // Brings together the questions put about one sale, which are rows with the same Numero.
  IndexaSql("rede", "pesquisa", "Numero", "Numero", Conexao);
}

// MalaCli: one mass mailing to customers.
void TGenericoDb::CriaMalaCli(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Assunto", "varchar", "60");
  // The moment of creation, apart from DataHoraEnviar, so a mailing can be prepared now and sent
  // later.
  DefineCampo("DataHoraCriacao", "datetime");
  DefineCampo("DataHoraEnviar", "datetime");
  DefineCampo("Executado", "varchar", "1");
  // Like Texto and EnviarPara, a plain blob of at most 65,535 bytes; a larger message does not
  // fit.
  DefineCampo("Conteudo", "blob");
  DefineCampo("Texto", "blob");
  DefineCampo("EnviarPara", "blob");
  DefineCampo("LinkImagem", "varchar", "100");
  DefineCampo("nomeimagem", "varchar", "40");
  // The mail settings from here on stand in the mailing's own row, so two mailings can go through
  // different accounts and servers.
  DefineCampo("Conta", "varchar", "60");
  DefineCampo("Senha", "varchar", "60");
  DefineCampo("Servidor", "varchar", "60");
  DefineCampo("emailporta", "varchar", "10");
  DefineCampo("emailprotocolossl", "varchar", "30");
  CriaArquivoSql("rede", "malacli", Conexao);
}

// MalaCliDet: one recipient of a mass mailing (Id_MalaCli holds the Recno of its MalaCli row).
void TGenericoDb::CriaMalaCliDet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Recipients of one mailing are the rows with the same value here. Delete them together with
  // their MalaCli row, since this routine sets up nothing that would do it.
  DefineCampo("Id_MalaCli", "int");
  DefineCampo("Arquivo", "varchar", "20");
  DefineCampo("Nome", "varchar", "100");
  // Wider than the 100 characters of Email in cliente, so an address copied from there fits.
  DefineCampo("email", "varchar", "150");
  DefineCampo("DataCriacao", "date");
  // Enviar and Enviado are kept for each recipient, whereas Executado in MalaCli speaks for the
  // mailing as a whole; a mailing can stand with some recipients done and others still waiting.
  DefineCampo("Enviar", "datetime");
  DefineCampo("Enviado", "datetime");
  CriaArquivoSql("rede", "malaclidet", Conexao);
}
