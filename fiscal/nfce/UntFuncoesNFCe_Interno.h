#pragma once
// State shared by the units of the NFC-e issue: what the preparation leaves for the
// generation, the generation's flags and lists, and small helpers.
#include <QString>
#include <QStringList>

class TZConnection;
class NotaFiscal;

namespace nfce {

TZConnection* rede();
QString valor(const QString& sql);
QStringList linha(const QString& sql);
QList<QStringList> linhas(const QString& sql);
// Runs a statement on the shared database; raises when it fails.
void executa(const QString& sql);

// Runs a statement whose ":xml" parameter is bound to the text (the note's XML).
void executaComXml(const QString& sql, const QString& xml);

// The fixed pauses of the issue (shortened in tests).
void pausa(int ms);

// Values left by the preparation (PreparaNFCe) for the generation.
struct Emitente {
  QString Cnpj, Ie, RazaoSocial, Fantasia, Cidade, Endereco, Numero, Complemento, Bairro, Uf, Cep, Telefone;
  int CodigoMunicipio = 0;
};
struct Destinatario {
  QString Cnpj, Cpf, Nome, Fantasia, Busca, Cep, Endereco, Numero, Bairro, Cidade, Uf, Telefone, Ie, Pais, Email,
      Atividade;
  int CodigoMunicipio = 0;
};
struct Cabecalho {
  QString Recno, Modelo, Emissao, EmissaoDataHora, Nf, Cnf, Natureza, Maquina, Destinatario;
  double Acrescimo = 0, Importacao = 0;
};
struct Preparacao {
  QString PastaNFe, Layout = QStringLiteral("4.00");
  QString RecnoEmpresa;
  QStringList Contadores;  // the accountant's CNPJ or CPF
  Emitente Emit;
  Destinatario Dest;
  Cabecalho Cab;
  QStringList Observacoes;
  bool DescricaoResumida = false, CamposVeiculos = false, EnviaNumPedido = false;
  QString InicioCsrt;  // yyyy-MM-dd, empty when no technician code
};
extern Preparacao Prep;

// The generation's state (Part of the flow that the register writers and the
// query use too).
struct Geracao {
  QString Empresa, Numero, Tabela = QStringLiteral("venda");
  bool Interativo = true;
  bool Visualizar = false;
  QString HoraSaida;
  QString Cliente;  // short name of the recipient (the document's customer)
  QStringList Resposta;
  QString CfopPadrao, NcmPadrao, CstPadrao;
  QString Placa;
  bool TabelaIbpt = false;
  double Troco = 0;
  bool ItemSemIbpt = false;
};
extern Geracao Ger;

// Unattended: no dialogs (batch flag, not interactive, or payment-terminal mode).
bool semDialogos();
// The note the component holds (the first), or null.
NotaFiscal* notaAtual();
// "<user>, " + text.
QString msgUsuario(const QString& texto);
// Shows an "OK" message.
void avisa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
// Asks a question; "SIM" or another answer.
QString pergunta(const QString& texto, const QString& titulo, int contagem = 0, int topo = 0);
// The movement table of a document number ("os" when it holds "OS").
QString tabelaDe(const QString& numero);
// The register row of the document as name=value (empty when none).
struct LinhaDanfe {
  QString Recno, Danfe, Autorizacao, NotaFiscal, Xmlx;
  bool existe() const { return !Recno.isEmpty(); }
};
LinhaDanfe linhaDanfe(const QString& empresa, const QString& numero);
// The temporary reply file.
QString arquivoXmlTemp();
// The current date-time of the program as SQL (quoted).
QString agoraSql();
// The work folder of the XML files ("nfe\autotemp" when unattended, else "nfe").
QString pastaTrabalho();
// Loads the mapping of a state text into "Homologação"/"Produção".
QString textoAmbiente();

// Fill the note model from the stored document; false when a check stopped it
// (the message shown).
bool preencheNota();
// Writes the ICMS of the authorised note back to the document.
void gravaIcmsDocumento();
// The recipient of the preparation for the customer of the document.
QString clienteDocumento(const QString& empresa, const QString& numero, const QString& tabela);

}  // namespace nfce

namespace nfce {

// The tax-burden table file of a state ("TabelaIBPTax<UF>15.1.B.csv"): 13 fields a
// line separated by ";" and optionally quoted; the first line is the header; the
// second line's fields 9 and 10 are the validity start and end.
struct RegistroIBPTax {
  QString Codigo, Ex, Descricao;
  int Tabela = 0;
  double Nacional = 0, Importado = 0, Estadual = 0, Municipal = 0;
};
struct LeitorIBPTax {
  QList<RegistroIBPTax> Registros;
  QString VigenciaInicio, VigenciaFim;  // dd/mm/yyyy
  bool Aberto = false;
  bool Abre(const QString& arquivo);
  // The first record of the code and kind (0 product, 1 service); null when none.
  const RegistroIBPTax* Procura(const QString& codigo, int tabela) const;
};
extern LeitorIBPTax TabelaIBPTax;

}  // namespace nfce
