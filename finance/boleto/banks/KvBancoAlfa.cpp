#include "finance/boleto/banks/KvBancoAlfa.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

const cnab::CodigoTipo kOcorrenciasAlfa[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoConta},
    {9, toRetornoBaixadoAutomaticamenteArquivo},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoTituloPagoChequeVinculado},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoEntradaRejeitadaCepIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifasCustas},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {34, toRetornoRetiradoCartorioManutencaoCarteira},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
};

const cnab::TextoCodigo kDescricoesAlfa[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação normal"},
    {7, u"07-Liquidação por conta"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {10, u"10-Baixado conforme instruções da Agência"},
    {11, u"11-Em Ser – Arquivo de títulos pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Título Pago em Cheque – Vinculado"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {18, u"18-Acerto de Depositária"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, u"21-Acerto do Controle do Participante"},
    {22, u"22-Título Com Pagamento Cancelado"},
    {23, u"23-Entrada do Título em Cartório"},
    {24, u"24-Entrada rejeitada por CEP Irregular"},
    {27, u"27-Baixa Rejeitada"},
    {28, u"28-Débito de tarifas/custas"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação Pedido Alteração Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção Carteira"},
    {35, u"35-Desagendamento do débito automático"},
    {68, u"68-Acerto dos dados do rateio de Crédito"},
    {69, u"69-Cancelamento dos dados do rateio"},
};

const cnab::CodigoTipo kRemessaAlfa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo35},
    {8, toRemessaTipo57},
    {9, toRemessaProtestar},
    {10, toRemessaTipo26},
    {18, toRemessaTipo74},
    {19, toRemessaTipo75},
    {31, toRemessaTipo43},
};

// The reasons by kind; each text begins with its two-digit code.
struct MotivoAlfa {
  TKvTipoOcorrencia tipo;
  const char16_t* texto;
};
const MotivoAlfa kMotivosAlfa[] = {
    {toRetornoAlteracaoOutrosDadosRejeitados, u"01- Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"04- Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"05- Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"08- Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"15- Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"16- Data de vencimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"17- Data de vencimento anterior a data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"18- Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"24- Data de emissão Inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"29- Valor do desconto maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"30- Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"31- Concessão de desconto já existente ( Desconto anterior )"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"33- Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"34- Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"38- Prazo para protesto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"39- Pedido de protesto não permitido para o Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"40- Título com ordem de protesto emitido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"42- Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"60- Movimento para Título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitados, u"85- Título com Pagamento Vinculado."},
    {toRetornoBaixadoConformeInstrucoesAgencia, u"00- Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoConformeInstrucoesAgencia, u"14- Titulo protestado"},
    {toRetornoBaixadoConformeInstrucoesAgencia, u"15- Titulo excluido"},
    {toRetornoBaixadoConformeInstrucoesAgencia, u"16- Titulo baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoConformeInstrucoesAgencia, u"20- Titulo baixado e transferido para desconto"},
    {toRetornoBaixadoAutomaticamenteArquivo, u"10- Baixa comandada pelo cliente"},
    {toRetornoBaixaRejeitada, u"04- Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, u"07- Agencia\\Conta\\Digito invalidos"},
    {toRetornoBaixaRejeitada, u"08- Nosso numero invalido"},
    {toRetornoBaixaRejeitada, u"10- Carteira invalida"},
    {toRetornoBaixaRejeitada, u"15- Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {toRetornoBaixaRejeitada, u"40- Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, u"42- Codigo para baixa/devolucao via Telebradesco invalido"},
    {toRetornoBaixaRejeitada, u"60- Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, u"77- Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, u"85- Titulo com pagamento vinculado"},
    {toRetornoDebitoTarifasCustas, u"03- Tarifa de sustação"},
    {toRetornoDebitoTarifasCustas, u"04- Tarifa de protesto"},
    {toRetornoDebitoTarifasCustas, u"08- Custas de protesto"},
    {toRetornoDesagendamentoDebitoAutomatico, u"81- Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, u"82- Tentativas esgotadas, pendente"},
    {toRetornoEntradaRejeitadaCepIrregular, u"48- CEP invalido"},
    {toRetornoInstrucaoRejeitada, u"01- Código do Banco inválido"},
    {toRetornoInstrucaoRejeitada, u"02- Código do registro detalhe inválido"},
    {toRetornoInstrucaoRejeitada, u"04- Código de ocorrência não permitido para a carteira"},
    {toRetornoInstrucaoRejeitada, u"05- Código de ocorrência não numérico"},
    {toRetornoInstrucaoRejeitada, u"07- Agência/Conta/dígito inválidos"},
    {toRetornoInstrucaoRejeitada, u"08- Nosso número inválido"},
    {toRetornoInstrucaoRejeitada, u"10- Carteira inválida"},
    {toRetornoInstrucaoRejeitada, u"15- Características da cobrança incompatíveis"},
    {toRetornoInstrucaoRejeitada, u"16- Data de vencimento inválida"},
    {toRetornoInstrucaoRejeitada, u"17- Data de vencimento anterior a data de emissão"},
    {toRetornoInstrucaoRejeitada, u"18- Vencimento fora do prazo de operação"},
    {toRetornoInstrucaoRejeitada, u"20- Valor do título inválido"},
    {toRetornoInstrucaoRejeitada, u"21- Espécie do Título inválida"},
    {toRetornoInstrucaoRejeitada, u"22- Espécie não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, u"24- Data de emissão inválida"},
    {toRetornoInstrucaoRejeitada, u"28- Código de desconto via Telebradesco inválido"},
    {toRetornoInstrucaoRejeitada, u"29- Valor do desconto maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, u"30- Desconto a conceder não confere"},
    {toRetornoInstrucaoRejeitada, u"31- Concessão de desconto - Já existe desconto anterior"},
    {toRetornoInstrucaoRejeitada, u"33- Valor do abatimento inválido"},
    {toRetornoInstrucaoRejeitada, u"34- Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, u"36- Concessão abatimento - Já existe abatimento anterior"},
    {toRetornoInstrucaoRejeitada, u"38- Prazo para protesto inválido"},
    {toRetornoInstrucaoRejeitada, u"39- Pedido de protesto não permitido para o Título"},
    {toRetornoInstrucaoRejeitada, u"40- Título com ordem de protesto emitido"},
    {toRetornoInstrucaoRejeitada, u"41- Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {toRetornoInstrucaoRejeitada, u"42- Código para baixa/devolução inválido"},
    {toRetornoInstrucaoRejeitada, u"45- Nome do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, u"46- Tipo/número de inscrição do Sacado inválidos"},
    {toRetornoInstrucaoRejeitada, u"47- Endereço do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, u"48- CEP Inválido"},
    {toRetornoInstrucaoRejeitada, u"50- CEP referente a um Banco correspondente"},
    {toRetornoInstrucaoRejeitada, u"53- Tipo de inscrição do sacador avalista inválidos"},
    {toRetornoInstrucaoRejeitada, u"60- Movimento para Título não cadastrado"},
    {toRetornoInstrucaoRejeitada, u"77- Transferência para desconto não permitido para a carteira"},
    {toRetornoInstrucaoRejeitada, u"85- Título com pagamento vinculado"},
    {toRetornoInstrucaoRejeitada, u"86- Seu número inválido"},
    {toRetornoLiquidacaoNormal, u"00- Titulo pago com dinheiro"},
    {toRetornoLiquidacaoNormal, u"15- Titulo pago com cheque"},
    {toRetornoLiquidacaoAposBaixaTituloNaoRegistrado, u"00- Pago com dinheiro"},
    {toRetornoLiquidacaoAposBaixaTituloNaoRegistrado, u"15- Pago com cheque"},
    {toRetornoLiquidacaoCartorio, u"00- Pago com dinheiro"},
    {toRetornoLiquidacaoCartorio, u"15- Pago com cheque"},
    {toRetornoEntradaConfirmada, u"00-Ocorrencia aceita"},
    {toRetornoEntradaConfirmada, u"01-Codigo de banco inválido"},
    {toRetornoEntradaConfirmada, u"04-Cod. movimentacao nao permitido p/ a carteira"},
    {toRetornoEntradaConfirmada, u"15-Caracteristicas de Cobranca Imcompativeis"},
    {toRetornoEntradaConfirmada, u"17-Data de vencimento anterior a data de emissão"},
    {toRetornoEntradaConfirmada, u"21-Espécie do Título inválido"},
    {toRetornoEntradaConfirmada, u"24-Data da emissão inválida"},
    {toRetornoEntradaConfirmada, u"38-Prazo para protesto inválido"},
    {toRetornoEntradaConfirmada, u"39-Pedido para protesto não permitido para título"},
    {toRetornoEntradaConfirmada, u"43-Prazo para baixa e devolução inválido"},
    {toRetornoEntradaConfirmada, u"45-Nome do Sacado inválido"},
    {toRetornoEntradaConfirmada, u"46-Tipo/num. de inscrição do Sacado inválidos"},
    {toRetornoEntradaConfirmada, u"47-Endereço do Sacado não informado"},
    {toRetornoEntradaConfirmada, u"48-CEP invalido"},
    {toRetornoEntradaConfirmada, u"50-CEP referente a Banco correspondente"},
    {toRetornoEntradaConfirmada, u"53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {toRetornoEntradaConfirmada, u"54-Sacador/avalista não informado"},
    {toRetornoEntradaConfirmada, u"67-Débito automático agendado"},
    {toRetornoEntradaConfirmada, u"68-Débito não agendado - erro nos dados de remessa"},
    {toRetornoEntradaConfirmada, u"69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {toRetornoEntradaConfirmada, u"70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {toRetornoEntradaConfirmada, u"71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {toRetornoEntradaConfirmada, u"72-Débito não agendado - Código de moeda diferente de R$"},
    {toRetornoEntradaConfirmada, u"73-Débito não agendado - Data de vencimento inválida"},
    {toRetornoEntradaConfirmada, u"75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {toRetornoEntradaConfirmada,
     u"76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
     u"empresas cadastradas nessa condição"},
    {toRetornoEntradaConfirmada, u"86-Seu número do documento inválido"},
    {toRetornoEntradaConfirmada, u"89-Email sacado nao enviado - Titulo com debito automatico"},
    {toRetornoEntradaConfirmada, u"90-Email sacado nao enviado - Titulo com cobranca sem registro"},
    {toRetornoEntradaRejeitada, u"02– Código do registro detalhe inválido"},
    {toRetornoEntradaRejeitada, u"03– Código da ocorrência inválida"},
    {toRetornoEntradaRejeitada, u"04– Código de ocorrência não permitida para a carteira"},
    {toRetornoEntradaRejeitada, u"05– Código de ocorrência não numérico"},
    {toRetornoEntradaRejeitada, u"07– Agência/conta/Digito - |Inválido"},
    {toRetornoEntradaRejeitada, u"08– Nosso número inválido"},
    {toRetornoEntradaRejeitada, u"09– Nosso número duplicado"},
    {toRetornoEntradaRejeitada, u"10– Carteira inválida"},
    {toRetornoEntradaRejeitada, u"16– Data de vencimento inválida"},
    {toRetornoEntradaRejeitada, u"18– Vencimento fora do prazo de operação"},
    {toRetornoEntradaRejeitada, u"20– Valor do Título inválido"},
    {toRetornoEntradaRejeitada, u"21– Espécie do Título inválida"},
    {toRetornoEntradaRejeitada, u"22– Espécie não permitida para a carteira"},
    {toRetornoEntradaRejeitada, u"24– Data de emissão inválida"},
    {toRetornoEntradaRejeitada, u"38– Prazo para protesto inválido"},
    {toRetornoEntradaRejeitada, u"44– Agência Cedente não prevista"},
    {toRetornoEntradaRejeitada, u"50– CEP irregular - Banco Correspondente"},
    {toRetornoEntradaRejeitada, u"63– Entrada para Título já cadastrado"},
    {toRetornoEntradaRejeitada, u"65– Título rejeitado na operação - Cevar."},
    {toRetornoEntradaRejeitada, u"68– Débito não agendado – erro nos dados de remessa"},
    {toRetornoEntradaRejeitada, u"69– Débito não agendado – Sacado não consta no cadastro de autorizante"},
    {toRetornoEntradaRejeitada, u"70– Débito não agendado – Cedente não autorizado pelo Sacado"},
    {toRetornoEntradaRejeitada, u"71– Débito não agendado – Cedente não participa do débito Automático"},
    {toRetornoEntradaRejeitada, u"72– Débito não agendado – Código de moeda diferente de R$"},
    {toRetornoEntradaRejeitada, u"73– Débito não agendado – Data de vencimento inválida"},
    {toRetornoEntradaRejeitada, u"74– Débito não agendado – Conforme seu pedido, Título não registrado"},
    {toRetornoEntradaRejeitada, u"75– Débito não agendado – Tipo de número de inscrição do debitado inválido"},
};

qint64 numeroAlfa(const QString& Texto) {
  qint64 n = 0;
  return LeInteiro(SoDigitos(Texto), n) ? n : 0;
}

bool carteiraSemChaveAlfa(const QString& Carteira) {
  const QString c = Carteira.trimmed();
  return c == u"11" || c == u"21" || c == u"31" || c == u"41";
}

}  // namespace

TKvBancoAlfa::TKvBancoAlfa(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 2;
  Nome = QStringLiteral("BANCO ALFA S.A.");
  Numero = 25;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 5;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  IdentificadorSistema = QStringLiteral("32");
  MultiplicadorFinal = 7;
}

bool TKvBancoAlfa::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

QString TKvBancoAlfa::DefineLocalPagamento() { return QStringLiteral("Pagável em qualquer Banco, mesmo após o vencimento."); }

void TKvBancoAlfa::DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo) {
  if (Cedente().ResponEmissao == tbBancoEmite) {
    NossoNumero = QString(11, QLatin1Char('0'));
    Digito = QStringLiteral("0");
    return;
  }
  NossoNumero = PreencheEsquerda(SoDigitos(Titulo.NossoNumero()), 11);
  Digito = Titulo.NossoNumero().isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(Titulo);
}

QString TKvBancoAlfa::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const QString nosso = PreencheEsquerda(SoDigitos(Titulo.NossoNumero()), 11);
  KvCalcDigito.Limpar();
  KvCalcDigito.PesoFinal = 7;
  KvCalcDigito.Documento = (carteiraSemChaveAlfa(Titulo.Carteira()) ? QStringLiteral("00") : Titulo.Carteira()) + nosso;
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoAlfa::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  QString nosso, digito;
  DefineNossoNumeroEDigito(nosso, digito, Titulo);
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  // The own number whole: one that does not fit its ten positions is refused.
  r.N(1, 4, numeroAlfa(c.Agencia()), QStringLiteral("a agência"))
      .N(5, 6, numeroAlfa(Titulo.Carteira()), QStringLiteral("a carteira"))
      .N(7, 16, nosso, QStringLiteral("o nosso número"))
      .N(17, 17, digito, QStringLiteral("o dígito do nosso número"))
      .N(18, 24, SoDigitos(c.Conta()).right(7) + c.ContaDigito.trimmed(), QStringLiteral("a conta e o dígito"))
      .L(25, 25, QStringLiteral("0"));
  return r.Texto();
}

QString TKvBancoAlfa::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const QString d = SemZerosEsquerda(SoDigitos(Titulo.NossoNumero()));
  const QString n = d.isEmpty() ? QStringLiteral("0") : d;
  return (n.size() >= 10 ? n : PreencheEsquerda(n, 10)) + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoAlfa::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return InteiroComZeros(numeroAlfa(c.Agencia()), 4) + u'/' + InteiroComZeros(numeroAlfa(c.Conta()), 7) +
         c.ContaDigito;
}

QString TKvBancoAlfa::EspecieDocToCodigo(const TKvTitulo& Titulo) {
  static const cnab::EspecieCodigo especies[] = {{"DM", "01"}, {"NP", "02"}, {"RC", "03"}, {"NS", "04"}, {"CH", "05"}};
  const char* codigo = cnab::CodigoDaEspecie(especies, Titulo.EspecieDoc.trimmed());
  return codigo ? QString::fromLatin1(codigo) : QStringLiteral("99");
}

QString TKvBancoAlfa::GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) {
  if (Titulo.Mensagem.size() < 2) return QString();
  const TKvCedente& c = Cedente();
  QString nosso, digito;
  DefineNossoNumeroEDigito(nosso, digito, Titulo);
  auto linha = [&](int i) { return i < Titulo.Mensagem.size() ? SemAcentos(Titulo.Mensagem.at(i)) : QString(); };
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem"), &Titulo);
  r.L(1, 1, QStringLiteral("2"))
      .A(2, 81, linha(1))
      .A(82, 161, linha(2))
      .A(162, 241, linha(3))
      .A(242, 321, linha(4))
      .Brancos(322, 366)
      .N(367, 369, numeroAlfa(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(370, 374, numeroAlfa(c.Agencia()), QStringLiteral("a agência"))
      .N(375, 381, numeroAlfa(c.Conta()), QStringLiteral("a conta"))
      .N(382, 382, numeroAlfa(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .N(383, 393, nosso, QStringLiteral("o nosso número"))
      .N(394, 394, digito, QStringLiteral("o dígito do nosso número"))
      .N(395, 400, NumeroRegistro + 1, QStringLiteral("o número do registro"));
  return MaiusculasAZ(r.Texto());
}

void TKvBancoAlfa::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  QString nosso, digito;
  DefineNossoNumeroEDigito(nosso, digito, Titulo);
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, numeroAlfa(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(25, 29, numeroAlfa(c.Agencia()), QStringLiteral("a agência"))
      .N(30, 36, numeroAlfa(c.Conta()), QStringLiteral("a conta"))
      .N(37, 37, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 65, Numero, QStringLiteral("o número do banco"))
      .Zeros(66, 70)
      .N(71, 81, nosso, QStringLiteral("o nosso número"))
      .N(82, 82, digito, QStringLiteral("o dígito do nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(94, 94)
      .A(95, 104, c.Operacao)
      .Brancos(105, 108)
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 147)
      .A(148, 149, EspecieDocToCodigo(Titulo))
      .A(150, 150, AceiteToCodigo(Titulo))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .N(174, 179, DefineDataDesconto(Titulo, QStringLiteral("ddmmyy")), QStringLiteral("a data do desconto"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .Brancos(315, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .N(335, 349, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .Brancos(350, 351)
      .A(352, 394, av.NomeAvalista)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
  const QString m = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  if (!m.isEmpty()) Remessa.append(m);
}

void TKvBancoAlfa::LerRetorno400(const QStringList& Linhas) {
  // The files carry the branch in four positions.
  TamanhoAgencia = 4;
  RestauraAoSair volta([this] { TamanhoAgencia = 5; });
  TKvBancoClass::LerRetorno400(Linhas);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoAlfa::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasAlfa, Codigo, toRetornoTipo206);
}
QString TKvBancoAlfa::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasAlfa, Tipo, QStringLiteral("02"));
}
QString TKvBancoAlfa::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return cnab::DescricaoDoCodigo(kDescricoesAlfa, TipoOcorrenciaToCod(Tipo));
}
TKvTipoOcorrencia TKvBancoAlfa::CodOcorrenciaToTipoRemessa(int Codigo) {
  return cnab::TipoOuOutro(kRemessaAlfa, Codigo, toRemessaRegistrar);
}
QString TKvBancoAlfa::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoMovimento(kRemessaAlfa, Tipo);
}
QString TKvBancoAlfa::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  for (const MotivoAlfa& m : kMotivosAlfa)
    if (m.tipo == Tipo && QStringView(m.texto).left(2).toInt() == Codigo) return QString::fromUtf16(m.texto);
  return MotivoSemDescricao(Codigo);
}

}  // namespace kvboleto
