#!/usr/bin/env python3
"""The reference of Bradesco slips through the SICOOB correspondent (237, files of 756):
the own number of year, agreement and number with its modulo-11 digit of weights 2 to
7 ("P" for a remainder of 1), the barcode's free field, the CNAB 400 remittance (with a
message record) field by field, and CNAB 400 returns with every occurrence code of the
bank and one it does not list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_bic import DESCRICOES as DESCRICOES_BIC, TIPOS as TIPOS_BIC
from ref_brasil import barras_de, cents, principal, saida_boleto, seq
from ref_hsbc import RESPOSTA19

# ---------------------------------------------------------------- codes: Bic's, changed

TIPOS = {c: t for c, t in TIPOS_BIC.items() if c != 29}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {c: t for c, t in DESCRICOES_BIC.items() if c != 29}
PAGAMENTOS = {6, 15, 16, 17}
MOTIVOS = {
    ("toRetornoAlteracaoOutrosDadosRejeitada", 1): "01-Código do Banco inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 4): "04-Código de ocorrência não permitido para a carteira",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 5): "05-Código da ocorrência não numérico",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 8): "08-Nosso número inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 15): "15-Característica da cobrança incompatível",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 16): "16-Data de vencimento inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 17): "17-Data de vencimento anterior a data de emissão",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 18): "18-Vencimento fora do prazo de operação",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 24): "24-Data de emissão Inválida",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 29): "29-Valor do desconto maior/igual ao valor do Título",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 30): "30-Desconto a conceder não confere",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 31): "31-Concessão de desconto já existente ( Desconto anterior )",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 33): "33-Valor do abatimento inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 34): "34-Valor do abatimento maior/igual ao valor do Título",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 38): "38-Prazo para protesto inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 39): "39-Pedido de protesto não permitido para o Título",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 40): "40-Título com ordem de protesto emitido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 42): "42-Código para baixa/devolução inválido",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 60): "60-Movimento para Título não cadastrado",
    ("toRetornoAlteracaoOutrosDadosRejeitada", 85): "85-Título com Pagamento Vinculado.",
    ("toRetornoBaixadoInstAgencia", 0): "00-Baixa Comandada",
    ("toRetornoBaixadoInstAgencia", 14): "14-Titulo protestado",
    ("toRetornoBaixadoInstAgencia", 15): "15-Titulo excluido",
    ("toRetornoBaixadoViaArquivo", 10): "10=Baixa comandada pelo cliente",
    ("toRetornoBaixaRejeitada", 4): "04-Codigo de ocorrencia nao permitido para a carteira",
    ("toRetornoBaixaRejeitada", 7): "07-Agencia\\Conta\\Digito invalidos",
    ("toRetornoBaixaRejeitada", 8): "08-Nosso numero invalido",
    ("toRetornoBaixaRejeitada", 10): "10-Carteira invalida",
    ("toRetornoBaixaRejeitada", 15): "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos",
    ("toRetornoBaixaRejeitada", 40): "40-Titulo com ordem de protesto emitido",
    ("toRetornoBaixaRejeitada", 42): "42-Codigo para baixa/devolucao via Telebradesco invalido",
    ("toRetornoBaixaRejeitada", 60): "60-Movimento para titulo nao cadastrado",
    ("toRetornoBaixaRejeitada", 77): "70-Transferencia para desconto nao permitido para a carteira",
    ("toRetornoBaixaRejeitada", 85): "85-Titulo com pagamento vinculado",
    ("toRetornoComandoRecusado", 1): "01-Código do Banco inválido",
    ("toRetornoComandoRecusado", 2): "02-Código do registro detalhe inválido",
    ("toRetornoComandoRecusado", 4): "04-Código de ocorrência não permitido para a carteira",
    ("toRetornoComandoRecusado", 5): "05-Código de ocorrência não numérico",
    ("toRetornoComandoRecusado", 7): "07-Agência/Conta/dígito inválidos",
    ("toRetornoComandoRecusado", 8): "08-Nosso número inválido",
    ("toRetornoComandoRecusado", 10): "10-Carteira inválida",
    ("toRetornoComandoRecusado", 15): "15-Características da cobrança incompatíveis",
    ("toRetornoComandoRecusado", 16): "16-Data de vencimento inválida",
    ("toRetornoComandoRecusado", 17): "17-Data de vencimento anterior a data de emissão",
    ("toRetornoComandoRecusado", 18): "18-Vencimento fora do prazo de operação",
    ("toRetornoComandoRecusado", 20): "20-Valor do título inválido",
    ("toRetornoComandoRecusado", 21): "21-Espécie do Título inválida",
    ("toRetornoComandoRecusado", 22): "22-Espécie não permitida para a carteira",
    ("toRetornoComandoRecusado", 24): "24-Data de emissão inválida",
    ("toRetornoComandoRecusado", 28): "28-Código de desconto via Telebradesco inválido",
    ("toRetornoComandoRecusado", 29): "29-Valor do desconto maior/igual ao valor do Título",
    ("toRetornoComandoRecusado", 30): "30-Desconto a conceder não confere",
    ("toRetornoComandoRecusado", 31): "31-Concessão de desconto - Já existe desconto anterior",
    ("toRetornoComandoRecusado", 33): "33-Valor do abatimento inválido",
    ("toRetornoComandoRecusado", 34): "34-Valor do abatimento maior/igual ao valor do Título",
    ("toRetornoComandoRecusado", 36): "36-Concessão abatimento - Já existe abatimento anterior",
    ("toRetornoComandoRecusado", 38): "38-Prazo para protesto inválido",
    ("toRetornoComandoRecusado", 39): "39-Pedido de protesto não permitido para o Título",
    ("toRetornoComandoRecusado", 40): "40-Título com ordem de protesto emitido",
    ("toRetornoComandoRecusado", 41): "41-Pedido cancelamento/sustação para Título sem instrução de protesto",
    ("toRetornoComandoRecusado", 42): "42-Código para baixa/devolução inválido",
    ("toRetornoComandoRecusado", 45): "45-Nome do Sacado não informado",
    ("toRetornoComandoRecusado", 46): "46-Tipo/número de inscrição do Sacado inválidos",
    ("toRetornoComandoRecusado", 47): "47-Endereço do Sacado não informado",
    ("toRetornoComandoRecusado", 48): "48-CEP Inválido",
    ("toRetornoComandoRecusado", 50): "50-CEP referente a um Banco correspondente",
    ("toRetornoComandoRecusado", 53): "53-Tipo de inscrição do sacador avalista inválidos",
    ("toRetornoComandoRecusado", 60): "60-Movimento para Título não cadastrado",
    ("toRetornoComandoRecusado", 85): "85-Título com pagamento vinculado",
    ("toRetornoComandoRecusado", 86): "86-Seu número inválido",
    ("toRetornoDebitoTarifas", 3): "03-Tarifa de sustação",
    ("toRetornoDebitoTarifas", 4): "04-Tarifa de protesto",
    ("toRetornoDebitoTarifas", 8): "08-Custas de protesto",
    ("toRetornoDesagendamentoDebitoAutomatico", 81): "81-Tentativas esgotadas, baixado",
    ("toRetornoDesagendamentoDebitoAutomatico", 82): "82-Tentativas esgotadas, pendente",
    ("toRetornoEntradaRejeitaCEPIrregular", 48): "48-CEP invalido",
    ("toRetornoRegistroConfirmado", 0): "00-Ocorrencia aceita",
    ("toRetornoRegistroConfirmado", 17): "17-Data de vencimento anterior a data de emissão",
    ("toRetornoRegistroConfirmado", 21): "21-Espécie do Título inválido",
    ("toRetornoRegistroConfirmado", 24): "24-Data da emissão inválida",
    ("toRetornoRegistroConfirmado", 38): "38-Prazo para protesto inválido",
    ("toRetornoRegistroConfirmado", 39): "39-Pedido para protesto não permitido para título",
    ("toRetornoRegistroConfirmado", 43): "43-Prazo para baixa e devolução inválido",
    ("toRetornoRegistroConfirmado", 45): "45-Nome do Sacado inválido",
    ("toRetornoRegistroConfirmado", 46): "46-Tipo/num. de inscrição do Sacado inválidos",
    ("toRetornoRegistroConfirmado", 47): "47-Endereço do Sacado não informado",
    ("toRetornoRegistroConfirmado", 48): "48-CEP invalido",
    ("toRetornoRegistroConfirmado", 50): "50-CEP referente a Banco correspondente",
    ("toRetornoRegistroConfirmado", 53): "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)",
    ("toRetornoRegistroConfirmado", 54): "54-Sacador/avalista não informado",
    ("toRetornoRegistroConfirmado", 67): "67-Débito automático agendado",
    ("toRetornoRegistroConfirmado", 68): "68-Débito não agendado - erro nos dados de remessa",
    ("toRetornoRegistroConfirmado", 69): "69-Débito não agendado - Sacado não consta no cadastro de autorizante",
    ("toRetornoRegistroConfirmado", 70): "70-Débito não agendado - Cedente não autorizado pelo Sacado",
    ("toRetornoRegistroConfirmado", 71): "71-Débito não agendado - Cedente não participa da modalidade de débito automático",
    ("toRetornoRegistroConfirmado", 72): "72-Débito não agendado - Código de moeda diferente de R$",
    ("toRetornoRegistroConfirmado", 73): "73-Débito não agendado - Data de vencimento inválida",
    ("toRetornoRegistroConfirmado", 75): "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido",
    ("toRetornoRegistroConfirmado", 86): "86-Seu número do documento inválido",
    ("toRetornoRegistroRecusado", 2): "02-Codigo do registro detalhe invalido",
    ("toRetornoRegistroRecusado", 3): "03-Codigo da Ocorrencia Invalida",
    ("toRetornoRegistroRecusado", 4): "04-Codigo da Ocorrencia nao permitida para a carteira",
    ("toRetornoRegistroRecusado", 5): "05-Codigo de Ocorrencia nao numerico",
    ("toRetornoRegistroRecusado", 7): "Agencia\\Conta\\Digito invalido",
    ("toRetornoRegistroRecusado", 8): "Nosso numero invalido",
    ("toRetornoRegistroRecusado", 9): "Nosso numero duplicado",
    ("toRetornoRegistroRecusado", 10): "Carteira invalida",
    ("toRetornoRegistroRecusado", 16): "Data de vencimento invalida",
    ("toRetornoRegistroRecusado", 18): "Vencimento fora do prazo de operacao",
    ("toRetornoRegistroRecusado", 20): "Valor do titulo invalido",
    ("toRetornoRegistroRecusado", 21): "Especie do titulo invalida",
    ("toRetornoRegistroRecusado", 22): "Especie nao permitida para a carteira",
    ("toRetornoRegistroRecusado", 24): "Data de emissao invalida",
    ("toRetornoRegistroRecusado", 38): "Prazo para protesto invalido",
    ("toRetornoRegistroRecusado", 44): "Agencia cedente nao prevista",
    ("toRetornoRegistroRecusado", 50): "CEP irregular - Banco correspondente",
    ("toRetornoRegistroRecusado", 63): "Entrada para titulo ja cadastrado",
    ("toRetornoRegistroRecusado", 68): "Debito nao agendado - Erro nos dados da remessa",
    ("toRetornoRegistroRecusado", 69): "Debito nao agendado - Sacado nao consta no cadastro de autorizante",
    ("toRetornoRegistroRecusado", 70): "Debito nao agendado - Cedente nao autorizado pelo sacado",
    ("toRetornoRegistroRecusado", 71): "Debito nao agendado - Cedente nao participa de debito automatico",
    ("toRetornoRegistroRecusado", 72): "Debito nao agendado - Codigo de moeda diferente de R$",
    ("toRetornoRegistroRecusado", 73): "Debito nao agendado - Data de vencimento invalida",
    ("toRetornoRegistroRecusado", 74): "Debito nao agendado - Conforme seu pedido titulo nao registrado",
    ("toRetornoRegistroRecusado", 75): "Debito nao agendado - Tipo de numero de inscricao de debitado invalido",
}


def descricao_lida(cod):
    # 02's kind writes no code of its own: every kind without one writes "02".
    if cod in TIPOS and cod not in (2, 99) and cod in DESCRICOES:
        return DESCRICOES[cod]
    if cod == 2:
        return DESCRICOES[2]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo(tipo, m):
    return MOTIVOS.get((tipo, m), "%02d - Outros Motivos" % m)


# ---------------------------------------------------------------- slips

def sem_digito(ced, t):
    return data(t.get("data_documento"), "ddmmyy")[4:6] + z(int(ced.get("convenio") or 0), 3) + z(seq(t), 6)


def dv(ced, t):
    resto = calc("9" + sem_digito(ced, t), 2, 7, 0, 0)[1]
    return "P" if resto == 1 else "0" if resto == 0 else str(11 - resto)


def boleto_bs(ced, t):
    livre = (z(int(digitos(ced["agencia"])), 4) + z(int(digitos(t["carteira"])), 2) + sem_digito(ced, t) +
             z(int(digitos(ced["conta"])), 7) + "0")
    corpo = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    d = dv(ced, t)
    return saida_boleto(barras_de(corpo), d, sem_digito(ced, t) + d)


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "ND": "11", "DS": "12", "OU": "99"}
PESSOA = {"fisica": "01", "juridica": "02"}


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    agencia = z(int(digitos(ced["agencia"] + ced["agencia_digito"])), 10)
    codigo = z(int(ced["codigo"]), 7)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 39, z(int(agencia), 13)), (40, 46, codigo),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "756"), (80, 94, a("BANCOOB", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 108, " " * 8), (109, 110, "SX"), (111, 117, z(d["remessa"], 7)),
             (118, 394, " " * 277), (395, 400, "000001")]]
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        mov = t.get("movimento", "01")
        protesto = bool(t.get("data_protesto")) and t["data_protesto"] > t["vencimento"]
        if protesto:
            inst = "06" + z((datetime.date.fromisoformat(t["data_protesto"]) -
                             datetime.date.fromisoformat(t["vencimento"])).days, 2)
        elif mov == "31":
            inst = "9999"
        else:
            inst = z(int(t.get("instrucao1") or 0), 2) + z(int(t.get("instrucao2") or 0), 2)
        esp = (t.get("especie") or "DM").strip()
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        msg = t.get("mensagem", [])
        endereco = " ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("bairro", ""), s.get("cidade", ""),
                             s.get("uf", "")])
        recs.append([
            (1, 1, "1"), (2, 20, "0" * 19), (21, 30, agencia), (31, 37, codigo),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 70, "0" * 8), (71, 81, sem_digito(ced, t)),
            (82, 82, dv(ced, t)), (83, 92, z(cents(t, "desconto_dia"), 10)),
            (93, 93, "2" if ced.get("respon", "cliente") == "cliente" else "1"), (94, 94, "N"), (95, 108, " " * 14),
            (109, 110, mov), (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 147, "0" * 8),
            (148, 149, maiusculas(ESPECIES.get(esp) or a(esp, 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, inst),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, dd), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, "0" * 13), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, PESSOA.get(s.get("pessoa", "fisica"), "00")), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))), (275, 314, maiusculas(a(endereco, 40))),
            (315, 326, maiusculas(a(msg[0] if msg else "", 12))), (327, 334, z(digitos(s.get("cep")) or 0, 8)),
            (335, 335, " "), (336, 349, z(digitos(av.get("cnpjcpf")) or 0, 14)),
            (350, 351, PESSOA.get(av.get("pessoa"), "00") if av else "00"),
            (352, 394, maiusculas(a(av.get("nome"), 43))), (395, 400, z(len(recs) + 1, 6))])
        if len(msg) >= 2:
            linhas = [maiusculas(a(msg[i] if i < len(msg) else "", 80)) for i in range(1, 5)]
            recs.append([(1, 1, "2"), (2, 81, linhas[0]), (82, 161, linhas[1]), (162, 241, linhas[2]),
                         (242, 321, linhas[3]), (322, 366, " " * 45), (367, 369, z(int(t["carteira"]), 3)),
                         (370, 394, "0" * 25), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS_FIXTURE = {2: [0, 48], 3: [7], 9: [10], 10: [0], 27: [77], 28: [3, 5], 32: [86]}


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "756"), (80, 94, a("BANCOOB", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 104, z(int(digitos(ced["agencia"])), 4)),
                     (105, 105, ced["agencia_digito"]), (106, 112, z(int(digitos(ced["conta"])), 7)),
                     (113, 113, ced["conta_digito"]), (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(sorted(TIPOS) + [29, 77]):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = TIPOS.get(cod, OUTRAS)
        cinco = MOTIVOS_FIXTURE.get(cod, []) + [0] * (5 - len(MOTIVOS_FIXTURE.get(cod, [])))
        mot_cod, mot_txt = [], []
        if cod == 19:
            mot_cod, mot_txt = [RESPOSTA19], ["A - Aceito"]
        else:
            for k, m in enumerate(cinco):
                if k == 0 and m == 0:
                    mot_cod.append("00")
                    mot_txt.append(motivo(tipo, 0) if cod in (2, 6, 9, 10, 15, 17) else "Sem Motivo")
                elif m:
                    mot_cod.append(z(m, 2))
                    mot_txt.append(motivo(tipo, m))
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 37, " " * 20), (38, 62, a("SN%d" % i, 25)),
            (63, 75, " " * 13), (76, 81, z(s, 6)), (82, 107, " " * 26), (108, 108, "9"), (109, 110, z(cod, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
            (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
            (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
            (280, 292, z(0, 13)), (293, 294, "  "), (295, 295, RESPOSTA19 if cod == 19 else " "),
            (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 318, " " * 17),
            (319, 328, "".join(z(m, 2) for m in cinco)), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))],
            400))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + "2" + "01" + "756" + " " * 387 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_bs(ced, t), lambda layout, d: registros_400(d), retorno)
