#include "finance/boleto/banks/KvBancoABCBrasil.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using cnab::CodigoTipo;
using cnab::TextoCodigo;

// Return codes to kinds: the layout's table first, then the common one.
const CodigoTipo kTipos240ABC[] = {
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado}, {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},                      {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDdaReconhecidoSacado},             {36, toRetornoTituloDdaNaoReconhecidoSacado},
    {37, toRetornoTituloDdaRecusadoCip},
};
const CodigoTipo kTipos400ABC[] = {
    {17, toRetornoLiquidacaoCartorio},
    {24, toRetornoTipo142},
    {25, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {26, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {51, toRetornoTituloDdaReconhecidoSacado},
    {52, toRetornoTituloDdaNaoReconhecidoSacado},
    {53, toRetornoTituloDdaRecusadoCip},
};
const CodigoTipo kTiposComunsABC[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoConfirmacaoRecebimentoInstrucaoDesconto},
    {8, toRetornoConfirmacaoRecebimentoCancelamentoDesconto},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoInstrucaoProtestoProcessada},
    {16, toRetornoTitJaBaixadoLiquidado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoEntradaTituloCartorio},
    {22, toRetornoRetiradoCartorioManutencaoCarteira},
    {23, toRetornoRemessaCartorio},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {94, toRemessaTipo30},
    {96, toRemessaTipo18},
    {98, toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora},
};

// Kinds to codes: the layout's table first, then the common one.
const CodigoTipo kCodigos240ABC[] = {
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {24, toRetornoRetiradoCartorioManutencaoCarteira},
};
const CodigoTipo kCodigos400ABC[] = {
    {24, toRetornoTipo142},
    {17, toRetornoLiquidacaoCartorio},
    {25, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {26, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
};
const CodigoTipo kCodigosComunsABC[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoConfirmacaoRecebimentoInstrucaoDesconto},
    {8, toRetornoConfirmacaoRecebimentoCancelamentoDesconto},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoRemessaCartorio},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {94, toRemessaTipo30},
    {96, toRemessaTipo18},
    {98, toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora},
};

const TextoCodigo kDescricoesABC[] = {
    {1, u"01-Título Não Existe"},
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Transferência de Carteira/Entrada"},
    {5, u"05-Transferência de Carteira/Baixa"},
    {6, u"06-Liquidação"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, u"09-Baixa"},
    {11, u"11-Títulos em Carteira (Em Ser)"},
    {12, u"12-Confirmação Recebimento Instrução de Abatimento"},
    {13, u"13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, u"17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23-Remessa a Cartório (Aponte em Cartório)"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28-Débito de Tarifas/Custas"},
    {29, u"29-Ocorrências do Sacado"},
    {30, u"30-Alteração de Dados Rejeitada"},
    {94, u"94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {96, u"96-Confirma Recebimento de Instrução de Alteração do \u2018Seu Número\u2019"},
    {98, u"98-Confirma Recebimento de Instrução de Alteração de Mora"},
};

// Movement codes of the remittances (any other kind registers, 01).
const CodigoTipo kMovimento400ABC[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo17},            {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},        {18, toRemessaSustarProtestoManterCarteira}, {98, toRemessaTipo26},
};
const CodigoTipo kMovimento240ABC[] = {
    {2, toRemessaBaixar},            {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaConcederDesconto},   {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},         {10, toRemessaTipo74},            {11, toRemessaTipo75},
    {30, toRemessaTipo76},
};

// The reason texts, by the code as the bank writes it (letters included).
const struct {
  const char* codigo;
  const char16_t* texto;
} kRejeicoesABC[] = {
    {"01", u"BANCO INVÁLIDO"},
    {"02", u"CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"03", u"CÓDIGO DO SEGMENTO INVÁLIDO"},
    {"04", u"CÓDIGO DO MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {"05", u"CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"06", u"TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDO"},
    {"07", u"AGÊNCIA/CONTA/DV INVÁLIDO"},
    {"08", u"NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", u"NOSSO NÚMERO DUPLICADO"},
    {"10", u"CARTEIRA INVÁLIDA"},
    {"11", u"FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA"},
    {"12", u"TIPO DE DOCUMENTO INVÁLIDO"},
    {"13", u"IDENTIFICAÇÃO DA EMISSÃO DO BLOQUETO INVÁLIDA"},
    {"14", u"IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BLOQUETO INVÁLIDA"},
    {"15", u"CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
    {"16", u"DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"17", u"DATA DE VENCIMENTO INVÁLIDA"},
    {"18", u"VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {"19", u"TÍTULO A CARGO DE BANCOS E VENCTO < XX DIAS"},
    {"20", u"VALOR DO TÍTULO INVÁLIDO"},
    {"21", u"ESPÉCIE DO TÍTULO INVÁLIDA"},
    {"22", u"ESPÉCIE NAO PERMITIDA PARA A CARTEIRA"},
    {"23", u"ACEITE INVÁLIDO"},
    {"24", u"DATA DE EMISSÃO INVÁLIDA"},
    {"25", u"DATA DE EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {"26", u"CÓDIGO DE JUROS DE MORA INVÁLIDO"},
    {"27", u"VALOR/TAXA DE JUROS DE MORA INVÁLIDO"},
    {"28", u"CÓDIGO DO DESCONTO INVÁLIDO"},
    {"29", u"VALOR DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"30", u"DESCONTO A CONCEDER NÃO CONFERE"},
    {"31", u"CONCESSÃO DE DESCONTO - JÁ EXISTE DESCTO ANTERIOR"},
    {"32", u"VALOR DE IOF INVÁLIDO"},
    {"33", u"VALOR DE ABATIMENTO INVÁLIDO"},
    {"34", u"VALOR DE ABTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"35", u"ABATIMENTO A CONCEDER NÃO CONFERE"},
    {"36", u"CONCESSÃO DE ABTO - JÁ EXISTE ABTO ANTERIOR"},
    {"37", u"CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"38", u"PRAZO PARA PROTESTO INVÁLIDO"},
    {"39", u"PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {"40", u"TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", u"PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
    {"42", u"CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"43", u"PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"44", u"CÓDIGO DA MOEDA INVÁLIDO"},
    {"45", u"NOME DO SACADO NÃO INFORMADO"},
    {"46", u"TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS"},
    {"47", u"ENDEREÇO DO SACADO NÃO INFORMADO (TODO BRANCO)"},
    {"48", u"CEP INVÁLIDO"},
    {"49", u"CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
    {"50", u"CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", u"CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
    {"52", u"UNIDADE DA FEDERAÇÃO INVÁLIDA"},
    {"53", u"TIPO/NÚMERO DE INSCRIÇÃO SACADOR/AVALISTA INVÁLIDO"},
    {"54", u"SACADOR/AVALISTA NÃO INFORMADO"},
    {"55", u"NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"56", u"CÓDIGO DO BANCO CORRESPONDENTE INVÁLIDO"},
    {"57", u"CÓDIGO DA MULTA INVÁLIDO"},
    {"58", u"DATA DA MULTA INVÁLIDA"},
    {"59", u"VALOR/PERCENTUAL DA MULTA INVÁLIDO"},
    {"60", u"MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"61", u"ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA"},
    {"62", u"TIPO DE IMPRESSÃO INVÁLIDO"},
    {"63", u"ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"64", u"NÚMERO DA LINHA INVÁLIDO"},
    {"65", u"CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO"},
    {"66", u"AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO"},
    {"67", u"DADOS DÉB. INCOMPATÍVEL COM A IDENT. EMIS. BLOQ."},
    {"68", u"DÉBITO AUTOMÁTICO AGENDADO"},
    {"69", u"DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", u"DÉBITO NÃO AGEND.- SAC NÃO CONSTA CAD. AUTORIZANTE"},
    {"71", u"DÉBITO NÃO AGEND.- CEDENTE NÃO AUTORIZ PELO SACADO"},
    {"72", u"DÉBITO NÃO AGEND.-CED. NÃO PARTIC. MODAL. DEB. AUT"},
    {"73", u"DÉBITO NÃO AGEND.- CÓD. MOEDA DIFERENTE DE REAL"},
    {"74", u"DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
    {"75", u"DÉBITO NÃO AGEND., CONF. SEU PED., TIT. NÃO REGIST"},
    {"76", u"DÉBITO NÃO AGEND., TIPO/NUM. INSCR. DEBITADO INVÁL"},
    {"78", u"DATA INF. OU IGUAL AO VENC. PARA DÉBITO AUTOMATICO"},
    {"79", u"DATA JUROS DE MORA INVÁLIDO"},
    {"80", u"DATA DESCONTO INVÁLIDA"},
    {"81", u"TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {"82", u"TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {"83", u"LIMITE EXCEDIDO"},
    {"84", u"NÚMERO AUTORIZAÇÃO INEXISTENTE"},
    {"85", u"TÍTULO COM PAGAMENTO VINCULADO"},
    {"86", u"SEU NÚMERO INVÁLIDO (TODO BRANCO)"},
    {"87", u"EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
    {"AA", u"SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AB", u"SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"},
    {"AC", u"VALOR. DESC + VALOR. ABTO. > VALOR. TITULO"},
    {"AD", u"TÍTULO PAGO OU BAIXADO OU PROTESTADO"},
    {"AE", u"TÍTULO NÃO POSSUI ABATIMENTO"},
    {"AF", u"MOVIMENTO NÃO PERMITIDO P/ A CARTEIRA DE DESCONTO"},
    {"AG", u"MOV. NÃO PERMITIDO P/ TIT. A VISTA/CONTRA APRES."},
    {"AH", u"CANCELAMENTO DE VALORES INVÁLIDOS"},
    {"AI", u"NOSSA CARTEIRA INVÁLIDA"},
    {"AJ", u"MODALIDADE COM BANCOS CORRESPONDENTES INVÁLIDA"},
    {"AK", u"TÍTULO PERTENCE A OUTRO CLIENTE"},
    {"AL", u"SACADO IMPEDIDO DE ENTRAR"},
    {"AM", u"SACADO ISENTO DE PROTESTO E TENTATIVA DE PROTESTO"},
    {"AN", u"SACADO INVÁLIDO, ACEITO COM RESTRIÇÕES"},
    {"AO", u"NOSSO NÚMERO BANCOS FORA DA FAIXA OU NÃO INFORMADO"},
    {"AP", u"TÍTULO DEVE ESTAR EM ABERTO SEM PROTESTO EFETIVADO"},
    {"AQ", u"ENTRADA REJEITADA. REPRESAMENTO REPROVADO"},
    {"AR", u"INSTRUÇÃO REJEITADA. REPRESAMENTO REPROVADO"},
    {"AS", u"NOSSO NÚMERO FORA DA FAIXA CEDIDA AO CLIENTE"},
    {"AU", u"DATA DA OCORRÊNCIA INVÁLIDA"},
    {"AV", u"VALOR DA TARIFA DE COBRANÇA INVÁLIDA"},
    {"AX", u"TÍTULO EM PAGAMENTO PARCIAL"},
    {"AY", u"TÍTULO EM ABERTO E VENCIDO PARA ACATAR PROTESTO"},
    {"AZ", u"SEU NÚMERO DUPLICADO"},
    {"BC", u"ANÁLISE GERENCIAL-SACADO INVÁLIDO P/OPERAÇÃO CRED."},
    {"BD", u"ANÁLISE GERENCIAL-SACADO INADIMPLENTE."},
    {"BE", u"ANÁLISE GERENCIAL-SACADO DIFERE DO EXIGIDO"},
    {"BF", u"ANÁLISE GERENCIAL-VENCTO EXCEDE VENCTO DA OPCRED"},
    {"BG", u"ANÁLISE GERENCIAL-SACADO COM BAIXA LIQUIDEZ"},
    {"BH", u"ANÁLISE GERENCIAL-SACADO EXCEDE CONCENTRAÇÃO"},
    {"BI", u"NÃO FOI POSSÍVEL O REPASSE DE TARIFAS"},
    {"CB", u"TÍTULO POSSUI PROTESTO EFETIVADO/A EFETIVAR HOJE"},
    {"CC", u"VALOR DE IOF INCOMPATÍVEL COM A ESPÉCIE DOCUMENTO"},
    {"CD", u"EFETIVAÇÃO DE PROTESTO SEM AGENDA VÁLIDA"},
    {"CE", u"TÍTULO NÃO ACEITO - PESSOA FÍSICA"},
    {"CF", u"EXCEDE PRAZO MAX DA ENTRADA AO VENCIMENTO"},
    {"CG", u"TÍTULO NÃO ACEITO - POR ANÁLISE GERENCIAL"},
    {"CH", u"TÍTULO EM ESPERA - EM ANÁLISE PELO BANCO"},
    {"CJ", u"ANÁLISE GERENCIAL-VENCTO DO TITULO ABAIXO PRZCURTO"},
    {"CK", u"ANÁLISE GERENCIAL-VENCTO DO TITULO ACIMA PRZLONGO"},
    {"CL", u"CÓDIGO DA TARIFA INVÁLIDO PARA O PRODUTO"},
    {"CM", u"CÓDIGO DA TARIFA NÃO CONCORDA COM O VALOR INFORMADO"},
    {"CN", u"VALOR DA TARIFA INVÁLIDO"},
    {"CO", u"VALOR DA TARIFA É MAIOR OU IGUAL AO VALOR NOMINAL."},
    {"CS", u"TITULO REJEITADO PELA CHECAGEM DE DUPLICATAS"},
    {"CT", u"TÍTULO JÁ BAIXADO"},
    {"CW", u"TÍTULO JÁ TRANSFERIDO"},
    {"DA", u"ANÁLISE GERENCIAL - TD COM LIMITE CANCELADO"},
    {"DB", u"ANÁLISE GERENCIAL - TD COM LIMITE VENCIDO"},
    {"DC", u"ANÁLISE GERENCIAL - CEDENTE COM LIMITE CANCELADO"},
    {"DD", u"ANÁLISE GERENCIAL - CED-SAC COM LIMITE CANCELADO"},
    {"DE", u"ANÁLISE GERENCIAL - APONTAMENTO NO SERASA"},
    {"DF", u"SACADO NÃO PODE SER PROCESSADO PARCIALMENTE"},
    {"DG", u"ENDEREÇO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DH", u"CEP DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DI", u"CIDADE DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DJ", u"ESTADO DO SACADOR/AVALISTA INVÁLIDO OU N INFORMADO"},
    {"DM", u"CLIENTE SEM CÓDIGO DE FLASH CADASTRADO NO COBRADOR"},
    {"DN", u"TÍTULO DESCONTADO COM PRAZO ZERO- RECUSADO"},
    {"DO", u"TÍTULO EM PREJUÍZO"},
    {"DP", u"DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
    {"DT", u"NOSSO NUMERO DO CORRESP NÃO DEVE SER INFORMADO"},
    {"EB", u"HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", u"ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G2", u"SACADOR IMPEDIDO DE MOVIMENTAR"},
    {"G3", u"CONCENTRAÇÃO DE CEP NÃO PERMITIDA"},
    {"G4", u"VALOR DO TÍTULO NÃO PERMITIDO"},
    {"HA", u"SERVIÇO E MODALIDADE INCOMPATÍVEIS"},
    {"HB", u"INCONSISTÊNCIAS ENTRE REGISTROS TÍTULO E SACADOR"},
    {"HC", u"OCORRÊNCIA NÃO DISPONÍVEL"},
    {"HD", u"TÍTULO COM ACEITE"},
};
const struct {
  const char* codigo;
  const char16_t* texto;
} kTarifasABC[] = {
    {"01", u"Tarifa de Extrato de Posição"},
    {"02", u"Tarifa de Manutenção de Título Vencido"},
    {"03", u"Tarifa de Sustação"},
    {"04", u"Tarifa de Protesto"},
    {"05", u"Tarifa de Outras Instruções"},
    {"06", u"Tarifa de Outras Ocorrências"},
    {"07", u"Tarifa de Envio de Duplicata ao Sacado"},
    {"08", u"Custas de Protesto"},
    {"09", u"Custas de Sustação de Protesto"},
    {"10", u"Custas de Cartório Distribuidor"},
    {"11", u"Custas de Edital"},
    {"12", u"Tarifa Sobre Devolução de Título Vencido"},
    {"13", u"Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", u"Tarifa Sobre Informações Via Fax"},
    {"17", u"Tarifa Sobre Prorrogação de Vencimento"},
    {"18", u"Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", u"Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", u"Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", u"Tarifa Sobre Instruções – Mês anterior"},
    {"97", u"Tarifa Sobre Baixas – Mês anterior"},
    {"98", u"Tarifa Sobre Entradas – Mês anterior"},
    {"99", u"Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};
const struct {
  const char* codigo;
  const char16_t* texto;
} kLiquidacoesABC[] = {
    {"01", u"Por Saldo"},
    {"02", u"Por Conta"},
    {"03", u"No Próprio Banco"},
    {"04", u"Compensação Eletrônica"},
    {"05", u"Compensação Convencional"},
    {"06", u"Por Meio Eletrônico"},
    {"07", u"Após Feriado Local"},
    {"08", u"Em Cartório"},
    {"09", u"Comandada Banco"},
    {"10", u"Comandada Cliente Arquivo"},
    {"11", u"Comandada Cliente On-line"},
    {"12", u"Decurso Prazo - Cliente"},
    {"13", u"Decurso Prazo - Banco"},
    {"14", u"Protestado"},
    {"15", u"Título Excluído"},
};

template <typename T, std::size_t N>
const char16_t* textoDoMotivoABC(const T (&Tabela)[N], const QString& Codigo) {
  for (const T& m : Tabela)
    if (Codigo == QLatin1String(m.codigo)) return m.texto;
  return nullptr;
}

// A date of the CNAB 400 detail: zeros before 2000.
TDateTime dataABC(TDateTime Data) { return Data < EncodeDate(2000, 1, 1) ? TDateTime(0) : Data; }

const QString kNaoSuportadaABC = QStringLiteral("Tipo de Ocorrência de Retorno não suportada!");

}  // namespace

TKvBancoABCBrasil::TKvBancoABCBrasil(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 246;
  Digito = 2;
  Nome = QStringLiteral("ABC Brasil");
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 8;
  TamanhoCarteira = 3;
}

bool TKvBancoABCBrasil::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoABCBrasil::DefineLocalPagamento() {
  return QStringLiteral("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
}

QString TKvBancoABCBrasil::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  KvCalcDigito.Limpar();
  KvCalcDigito.Modulo10();
  KvCalcDigito.Documento = c.Agencia() + c.Modalidade + Titulo.NossoNumero();
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoABCBrasil::MontarCampoLivre(const TKvTitulo& Titulo) {
  // Modality, operation and own number make the free field's twenty digits as they
  // are stored; any other length would move the barcode's fields.
  const TKvCedente& c = Cedente();
  const QString meio = c.Modalidade + c.Operacao + Titulo.NossoNumero();
  if (meio.size() != 20 || !SoTemDigitos(meio))
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: modalidade, operação e nosso número do %2 têm de somar 20 dígitos: "
                                         "\"%3\"")
                              .arg(Nome, Titulo.Identificacao(), meio));
  return PreencheEsquerda(SoDigitos(c.Agencia()), 4) + meio + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoABCBrasil::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Cedente().Modalidade + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// ---- CNAB 400 ----

void TKvBancoABCBrasil::GerarRegistroHeader400(int, QStringList& Remessa) {
  ValorTotalRemessa400 = Currency();
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 46, c.CodigoTransmissao.trimmed(), QStringLiteral("o código de transmissão"))
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("033"))
      .A(80, 94, QStringLiteral("SANTANDER"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .L(101, 116, QStringLiteral("0000000000000000"))
      .Brancos(117, 391)
      .L(392, 394, QStringLiteral("000"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoABCBrasil::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The wallet's code in its one position: 101, 201 and 102 have one; another wallet
  // goes as its number when that has a single digit, and is refused otherwise.
  qint64 carteira = 0;
  LeInteiro(Titulo.Carteira().trimmed(), carteira);
  const qint64 codigoCarteira = carteira == 101 ? 5 : carteira == 201 ? 6 : carteira == 102 ? 4 : carteira;
  if (codigoCarteira < 0 || codigoCarteira > 9) RecusaValor(Titulo, QStringLiteral("a carteira"), Titulo.Carteira());
  const QString cobradora = codigoCarteira == 5 ? SoDigitos(c.Agencia()) + SoDigitos(c.AgenciaDigito) : QStringLiteral("0");
  ValorTotalRemessa400 = ValorTotalRemessa400 + Titulo.ValorDocumento();
  // The protest asks for instruction 06, for this record only.
  QString instrucao1 = Titulo.Instrucao1.trimmed(), instrucao2 = Titulo.Instrucao2.trimmed();
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  const int diasProtesto = protesto ? DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()) : 0;
  if (protesto && instrucao1 != u"06" && instrucao2 != u"06") {
    if (instrucao1.isEmpty())
      instrucao1 = QStringLiteral("06");
    else
      instrucao2 = QStringLiteral("06");
  }
  static const struct {
    const char* especie;
    const char* codigo;
  } especies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "06"}, {"LC", "07"}};
  QString especie = Titulo.EspecieDoc;
  for (const auto& e : especies)
    if (Titulo.EspecieDoc.trimmed() == QLatin1String(e.especie)) especie = QString::fromLatin1(e.codigo);
  const QString transmissao = PreencheDireita(c.CodigoTransmissao.trimmed(), 20, QLatin1Char('0'));
  const QString conta = c.Conta().right(1);
  const bool multa = Titulo.PercentualMulta > 0;

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      // The beneficiary's kind by the digits of its document: a CNPJ has 14.
      .L(2, 3, SoDigitos(c.CNPJCPF()).size() > 12 ? QStringLiteral("02") : QStringLiteral("01"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(18, 37, transmissao)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 69, Titulo.NossoNumero().right(7), QStringLiteral("o nosso número"))
      .N(70, 70, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Data(71, 76, dataABC(Titulo.DataAbatimento), QStringLiteral("ddmmyy"))
      .Brancos(77, 77)
      .L(78, 78, multa ? QStringLiteral("4") : QStringLiteral("0"))
      .Centavos(79, 82, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
                QStringLiteral("o percentual da multa"))
      .L(83, 84, QStringLiteral("00"))
      .Zeros(85, 97)
      .Brancos(98, 101)
      .Data(102, 107, dataABC(Titulo.DataMoraJuros), QStringLiteral("ddmmyy"))
      .N(108, 108, codigoCarteira, QStringLiteral("a carteira"))
      .L(109, 110, cnab::CodigoMovimento(kMovimento400ABC, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("033"))
      .N(143, 147, cobradora, QStringLiteral("a agência cobradora"))
      .A(148, 149, cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .A(157, 158, PreencheDireita(instrucao1, 2, QLatin1Char('0')))
      .A(159, 160, PreencheDireita(instrucao2, 2, QLatin1Char('0')))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataABC(Titulo.DataDesconto), QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, SoDigitos(s.CEP))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, c.TipoInscricao == pJuridica ? QString() : s.SacadoAvalista.NomeAvalista)
      .L(382, 383, QStringLiteral(" I"))
      .A(384, 384, conta)
      .A(385, 385, c.ContaDigito)
      .Brancos(386, 391)
      .N(392, 393, diasProtesto, QStringLiteral("os dias de protesto"))
      .Brancos(394, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const int antes = int(Remessa.size());
  Remessa.append(MaiusculasAZ(r.Texto()));
  for (int i = 0; i < Titulo.Mensagem.size(); ++i) {
    TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
    m.L(1, 1, QStringLiteral("2"))
        .Brancos(2, 17)
        .A(18, 37, PreencheDireita(c.CodigoTransmissao, 20, QLatin1Char('0')))
        .Brancos(38, 47)
        .L(48, 49, QStringLiteral("01"))
        .A(50, 99, Titulo.Mensagem.at(i))
        .Brancos(100, 382)
        .L(383, 383, QStringLiteral("I"))
        .A(384, 384, conta)
        .A(385, 385, c.ContaDigito)
        .Brancos(386, 394)
        .N(395, 400, antes + i + 2, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(m.Texto()));
  }
}

void TKvBancoABCBrasil::GerarRegistroTrailler400(QStringList& Remessa) {
  // The sequence of the last record is the writer's own count of lines.
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 7, Remessa.size() + 1, QStringLiteral("a quantidade de registros"))
      .Valor(8, 20, ValorTotalRemessa400, QStringLiteral("o valor total"))
      .Zeros(21, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 ----

QString TKvBancoABCBrasil::GerarRegistroHeader240(int NumeroRemessa) {
  SequencialRegistroLote = 0;
  QtdTitulosSimples = QtdTitulosVinculada = QtdTitulosCaucionada = QtdTitulosDescontada = 0;
  ValorTitulosSimples = ValorTitulosVinculada = ValorTitulosCaucionada = ValorTitulosDescontada = Currency();
  const TKvCedente& c = Cedente();
  const TDateTime agora = Boleto().Agora();
  const QString tipo = c.TipoInscricao == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  const QString nome = MaiusculasAZ(SemAcentos(c.Nome));
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.L(1, 8, QStringLiteral("24600000"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(33, 52, c.Convenio)
      .A(53, 72, c.Convenio)
      .A(73, 102, nome)
      .A(103, 132, QStringLiteral("BANCO ABC BRASIL"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("040"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.L(1, 3, QStringLiteral("246"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .L(14, 16, QStringLiteral("030"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(34, 53, c.Convenio)
      .A(54, 73, c.Convenio)
      .A(74, 103, nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoABCBrasil::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& a = s.SacadoAvalista;
  const QString movimento = cnab::CodigoMovimento(kMovimento240ABC, Titulo.OcorrenciaOriginal.Tipo);
  const QString digito = CalcularDigitoVerificador(Titulo);
  QString carac;
  switch (Titulo.CaracTitulo) {
    case tcSimples: carac = QStringLiteral("1"); break;
    case tcVinculada: carac = QStringLiteral("5"); break;
    case tcCaucionada: carac = QStringLiteral("3"); break;
    case tcDescontada: carac = QStringLiteral("4"); break;
    default: RecusaValor(Titulo, QStringLiteral("a característica do título"), QString::number(int(Titulo.CaracTitulo)));
  }
  // The instructions as the record takes them; the title keeps its own.
  QString instrucao1 = Titulo.Instrucao1.trimmed(), instrucao2 = Titulo.Instrucao2.trimmed();
  int diasProtesto = 0;
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
    if (instrucao1.isEmpty()) instrucao1 = QStringLiteral("1");
    if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("9")}
             .contains(instrucao1))
      throw EKvBoletoRecusa(QStringLiteral("Código de protesto informado incorretamente!"));
    diasProtesto = DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto());
  } else {
    instrucao1 = QStringLiteral("3");
  }
  if (instrucao2.isEmpty()) instrucao2 = QStringLiteral("2");
  if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(instrucao2))
    throw EKvBoletoRecusa(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
  const int diasBaixa = Titulo.DataBaixa > 0 ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0;
  const bool juros = Titulo.ValorMoraJuros > 0;
  const bool desconto = Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0;
  const QString tipoPagador = s.Pessoa == pFisica     ? QStringLiteral("1")
                              : s.Pessoa == pJuridica ? QStringLiteral("2")
                              : s.Pessoa == pOutras   ? QStringLiteral("9")
                                                      : QStringLiteral("0");
  const QString tipoAvalista = a.CNPJCPF.trimmed().isEmpty() ? QStringLiteral("0")
                               : a.Pessoa == pFisica        ? QStringLiteral("1")
                               : a.Pessoa == pJuridica      ? QStringLiteral("2")
                               : a.Pessoa == pOutras        ? QStringLiteral("9")
                                                            : QStringLiteral(" ");
  const QString endereco =
      QString(s.Logradouro.trimmed() + u' ' + s.Numero.trimmed() + s.Complemento.trimmed()).trimmed();
  const QString cep = SoDigitos(s.CEP);

  // The counters take the slip only once it is written whole.
  int sequencial = SequencialRegistroLote;
  auto inicio = [&](TRegistroCnab& r, const char* Segmento) {
    ++sequencial;
    r.L(1, 8, QStringLiteral("24600013"))
        .N(9, 13, sequencial, QStringLiteral("o número do registro"))
        .L(14, 14, QString::fromLatin1(Segmento))
        .Brancos(15, 15)
        .L(16, 17, movimento);
  };
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, "P");
  p.A(18, 37, c.Convenio)
      .L(38, 38, QStringLiteral("5"))
      .L(39, 41, QStringLiteral("000"))
      .L(42, 43, QStringLiteral("00"))
      .N(44, 46, c.Modalidade.trimmed(), QStringLiteral("a modalidade"))
      .N(47, 56, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(57, 57, digito, QStringLiteral("o dígito do nosso número"))
      .L(58, 58, carac)
      .L(59, 59, QStringLiteral("1"))
      .L(60, 60, QStringLiteral("2"))
      .L(61, 61, QStringLiteral("2"))
      .L(62, 62, c.IdentDistribuicao == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2"))
      .A(63, 77, Titulo.SeuNumero.left(15))
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .L(107, 108, QStringLiteral("02"))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, juros ? QStringLiteral("1") : QStringLiteral("3"))
      .Data(119, 126, juros ? Titulo.DataMoraJuros : TDateTime(0), QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(142, 142, desconto ? QStringLiteral("1") : QStringLiteral("0"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : TDateTime(0), QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.NossoNumero() + digito)
      .N(221, 221, instrucao1, QStringLiteral("o código de protesto"))
      .N(222, 223, diasProtesto, QStringLiteral("os dias de protesto"))
      .N(224, 224, instrucao2, QStringLiteral("o código de baixa"))
      .N(225, 227, diasBaixa, QStringLiteral("os dias de baixa"))
      .L(228, 229, QStringLiteral("09"))
      .L(230, 239, QStringLiteral("0000000000"))
      .Brancos(240, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, "Q");
  q.L(18, 18, tipoPagador)
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado.trimmed())
      .A(74, 113, endereco)
      .A(114, 128, s.Bairro.trimmed())
      .N(129, 133, cep.left(5), QStringLiteral("o CEP do pagador"))
      .N(134, 136, cep.mid(5, 3), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade.trimmed())
      .A(152, 153, s.UF)
      .A(154, 154, tipoAvalista)
      .N(155, 169, SoDigitos(a.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .A(170, 209, a.NomeAvalista)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, "R");
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 26)
      .Zeros(27, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 50)
      .Zeros(51, 65)
      .L(66, 66, multa ? QStringLiteral("2") : QStringLiteral("0"))
      .Data(67, 74, multa ? Titulo.DataMulta : TDateTime(0), QStringLiteral("ddmmyyyy"))
      .Centavos(75, 89, multa ? CentavosDoPercentual(Currency(10000), Titulo.PercentualMulta) : 0,
                QStringLiteral("a multa"))
      .Brancos(90, 99)
      .A(100, 139, Titulo.Mensagem.value(0))
      .A(140, 179, Titulo.Mensagem.value(1))
      .Brancos(180, 240);
  QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();

  if (!Titulo.ListaDadosNFe.isEmpty()) {
    auto nota = [](TRegistroCnab& y, int De, const TKvDadosNFe& n) {
      y.A(De, De + 14, n.NumNFe)
          .Valor(De + 15, De + 29, n.ValorNFe, QStringLiteral("o valor da NF-e"))
          .Data(De + 30, De + 37, n.EmissaoNFe, QStringLiteral("ddmmyyyy"))
          .A(De + 38, De + 81, n.ChaveNFe);
    };
    TRegistroCnab y = Registro(240, QStringLiteral("segmento Y"), &Titulo);
    inicio(y, "Y");
    y.L(18, 19, QStringLiteral("52"));
    nota(y, 20, *Titulo.ListaDadosNFe.GetItem(0));
    if (Titulo.ListaDadosNFe.Count() > 1)
      nota(y, 102, *Titulo.ListaDadosNFe.GetItem(1));
    else
      y.Brancos(102, 116).Zeros(117, 183);
    y.Brancos(184, 240);
    texto += QStringLiteral("\r\n") + y.Texto();
  }
  SequencialRegistroLote = sequencial;
  switch (Titulo.CaracTitulo) {
    case tcSimples: ++QtdTitulosSimples; ValorTitulosSimples = ValorTitulosSimples + Titulo.ValorDocumento(); break;
    case tcVinculada: ++QtdTitulosVinculada; ValorTitulosVinculada = ValorTitulosVinculada + Titulo.ValorDocumento(); break;
    case tcCaucionada: ++QtdTitulosCaucionada; ValorTitulosCaucionada = ValorTitulosCaucionada + Titulo.ValorDocumento(); break;
    default: ++QtdTitulosDescontada; ValorTitulosDescontada = ValorTitulosDescontada + Titulo.ValorDocumento(); break;
  }
  return texto;
}

QString TKvBancoABCBrasil::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  l.L(1, 8, QStringLiteral("24600015"))
      .Brancos(9, 17)
      .N(18, 23, SequencialRegistroLote + 2, QStringLiteral("a quantidade de registros do lote"))
      .N(24, 29, QtdTitulosSimples, QStringLiteral("a quantidade de títulos simples"))
      .Valor(30, 46, ValorTitulosSimples, QStringLiteral("o valor dos títulos simples"))
      .N(47, 52, QtdTitulosVinculada, QStringLiteral("a quantidade de títulos vinculados"))
      .Valor(53, 69, ValorTitulosVinculada, QStringLiteral("o valor dos títulos vinculados"))
      .N(70, 75, QtdTitulosCaucionada, QStringLiteral("a quantidade de títulos caucionados"))
      .Valor(76, 92, ValorTitulosCaucionada, QStringLiteral("o valor dos títulos caucionados"))
      .N(93, 98, QtdTitulosDescontada, QStringLiteral("a quantidade de títulos descontados"))
      .Valor(99, 115, ValorTitulosDescontada, QStringLiteral("o valor dos títulos descontados"))
      .Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  a.L(1, 3, QStringLiteral("246"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, SequencialRegistroLote + 4, QStringLiteral("a quantidade de registros do arquivo"))
      .L(30, 35, QStringLiteral("000000"))
      .Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

void TKvBancoABCBrasil::LerRetorno400(const QStringList&) {
  // The bank sends CNAB 240 returns only: an empty list would pass for a return with
  // nothing to settle.
  throw EKvBoletoRecusa(QStringLiteral("Retorno CNAB 400 não disponível para o banco %1: use o retorno CNAB 240").arg(Nome));
}

void TKvBancoABCBrasil::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  if (!Linhas.at(0).startsWith(QLatin1String("246")))
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  const QString nome = header.Texto(73, 30);
  const QString documento = SoDigitos(header.Texto(19, 14)).right(14);
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
  c.TipoInscricao = header.Inteiro(18, 1, 0) == 1 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.Convenio = header.Aparado(33, 20);
  }
  b.ListadeBoletos.Clear();
  b.DataArquivo = header.Data(144, 8, ano);
  b.NumeroArquivo = int(header.Inteiro(158, 6, 0));

  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SetNossoNumero(l.Texto(47, TamanhoMaximoNossoNum));
      t->SeuNumero = l.Texto(59, 15);
      t->NumeroDocumento = t->SeuNumero;
      t->SetCarteira(l.Texto(58, 1));
      t->SetValorDocumento(l.Valor(82, 15));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      t->SetVencimento(l.Data(74, 8, ano));
      t->Sacado.Pessoa = l.Texto(133, 1) == u"1" ? pFisica : pJuridica;
      t->Sacado.CNPJCPF = l.Aparado(134, 15);
      t->Sacado.NomeSacado = l.Aparado(149, 40);
      const int ocorrencia = int(l.Inteiro(16, 2, 0));
      t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
      t->OcorrenciaOriginal.CodigoLido = l.Texto(16, 2);
      t->MotivoRejeicaoComando.clear();
      t->DescricaoMotivoRejeicaoComando.clear();
      // A kind without a code of its own gives its reasons the fallback text.
      const int codigo = CodigoDoTipo(t->OcorrenciaOriginal.Tipo);
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty() || motivo.trimmed() == u"00") continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(codigo < 0 ? motivo + QStringLiteral(" - Outros Motivos")
                                                            : TextoDoMotivo(codigo, motivo));
      }
    } else if (segmento == u"U" && t) {
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorPago = l.Valor(78, 15);
      t->ValorRecebido = l.Valor(78, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      t->DataOcorrencia = l.Data(138, 8, ano);
      t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// ---- Code tables ----

TKvTipoOcorrencia TKvBancoABCBrasil::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  const bool achou = Boleto().LayoutRemessa == c240 ? cnab::TipoDoCodigo(kTipos240ABC, Codigo, t)
                                                    : cnab::TipoDoCodigo(kTipos400ABC, Codigo, t);
  return achou || cnab::TipoDoCodigo(kTiposComunsABC, Codigo, t) ? t : toRetornoTipo206;
}

int TKvBancoABCBrasil::CodigoDoTipo(TKvTipoOcorrencia Tipo) const {
  const int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kCodigos240ABC, Tipo)
                                               : cnab::CodigoDoTipo(kCodigos400ABC, Tipo);
  return c >= 0 ? c : cnab::CodigoDoTipo(kCodigosComunsABC, Tipo);
}

QString TKvBancoABCBrasil::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = CodigoDoTipo(Tipo);
  if (c < 0) throw EKvErro(kNaoSuportadaABC);
  return InteiroComZeros(c, 2);
}

QString TKvBancoABCBrasil::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesABC, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoABCBrasil::TextoDoMotivo(int CodigoOcorrencia, const QString& Codigo) {
  const char16_t* t = nullptr;
  switch (CodigoOcorrencia) {
    case 2: case 3: case 26: case 30: t = textoDoMotivoABC(kRejeicoesABC, Codigo); break;
    case 28: t = textoDoMotivoABC(kTarifasABC, Codigo); break;
    case 6: case 9: case 17: t = textoDoMotivoABC(kLiquidacoesABC, Codigo); break;
    default: return Codigo + QStringLiteral(" - Outros Motivos");
  }
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoABCBrasil::CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) {
  return TextoDoMotivo(TipoOcorrenciaToCod(Tipo).toInt(), Codigo);
}

QString TKvBancoABCBrasil::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  if (LeDigitos(Codigo, n) && n <= 99 && CodigoDoTipo(CodOcorrenciaToTipo(int(n))) == n)
    if (const char16_t* t = cnab::TextoDoCodigo(kDescricoesABC, int(n))) return QString::fromUtf16(t);
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

// The file header's document and agreement, as the reader takes them.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoABCBrasil::BeneficiarioRetorno240(const QString&) {
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, 20)};
}

}  // namespace kvboleto
