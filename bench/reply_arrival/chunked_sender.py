#!/usr/bin/env python3
"""Sends a chunked JSON reply of a given size as fast as the connection takes it, from a process
of its own, so that the bench's memory figure is the program's alone.

  chunked_sender.py <megabytes>   prints the port it listens on, answers each connection
"""
import socket
import sys
import threading

CHUNK = 64 * 1024


def serve(conn, total):
    try:
        conn.recv(65536)  # the request; its content does not matter
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                     b"Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n")
        head = b'{"success":true,"message":"ok","data":"'
        body = b"x" * CHUNK
        frame = b"%x\r\n" % CHUNK + body + b"\r\n"
        conn.sendall(b"%x\r\n" % len(head) + head + b"\r\n")
        for _ in range(total // CHUNK):
            conn.sendall(frame)
        conn.sendall(b'2\r\n"}\r\n0\r\n\r\n')
    except OSError:
        pass  # the program refused the reply and closed the connection
    finally:
        conn.close()


def main():
    total = int(sys.argv[1]) << 20
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    print(listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, total), daemon=True).start()


if __name__ == "__main__":
    main()
